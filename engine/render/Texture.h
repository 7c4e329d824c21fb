#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextureFilter : uint8_t { Linear, Nearest };

// A picture ready to draw. It keeps its decoded pixels and goes to the GPU only when a GL renderer first
// binds it, so pictures load and measure in runs without any GL context. Textures are shared (through
// std::shared_ptr): whoever shows one keeps it alive.
class Texture {
  public:
    explicit Texture(Image image, TextureFilter filter = TextureFilter::Linear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelWidth() const { return image_.width(); }
    int pixelHeight() const { return image_.height(); }
    // A picture of N pixels is N / contentScale points.
    Size sizeInPoints(float contentScale) const;

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter);
    const Image& image() const { return image_; }

    // Overwrites part of the pixels (atlas pages fill in as labels are added); the GPU copy follows on the
    // next bind.
    void replaceRegion(int x, int y, const Image& pixels);

    // The GL texture name, uploading or refreshing it first. Only for the GL renderer, with its context
    // current.
    unsigned glName();

  private:
    void upload();
    void uploadDirtyRows();
    void applyFilter();

    Image image_;
    TextureFilter filter_;
    unsigned glName_ = 0;
    uint64_t glGeneration_ = 0;
    bool filterDirty_ = true;
    int dirtyTop_ = 0;
    int dirtyBottom_ = 0;  // rows [dirtyTop_, dirtyBottom_) changed since the last upload
};

}  // namespace engine
