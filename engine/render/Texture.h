#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextureFilter : uint8_t { Linear, Nearest };

// A picture ready to draw. It goes to the GPU only when a GL renderer first binds it, so pictures load and
// measure in runs without any GL context. A picture read from a resource file decodes it only when its
// pixels are needed, lets them go once the GPU has them, and decodes the file again only if they are asked
// for (read back, or a new context to fill); any other picture keeps them, having nowhere to read them again
// from. Textures are shared (through std::shared_ptr): whoever shows one keeps it alive.
class Texture {
  public:
    explicit Texture(Image image, TextureFilter filter = TextureFilter::Linear);
    // The picture of the resource file `resourceName`, decoded as `image`.
    Texture(Image image, std::string resourceName, TextureFilter filter = TextureFilter::Linear);
    // The same, with only its size known (from the file's header): decoded when its pixels are first needed,
    // so a picture that is never shown is never decoded.
    Texture(int pixelWidth, int pixelHeight, std::string resourceName,
            TextureFilter filter = TextureFilter::Linear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // A picture of N pixels is N / contentScale points.
    Size sizeInPoints(float contentScale) const;

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter);
    // The pixels, decoded again from the file when they were let go; from then on they stay.
    const Image& image() const;
    // Whether the decoded pixels are in memory now.
    bool holdsPixels() const { return !image_.empty(); }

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
    void restorePixels() const;

    mutable Image image_;
    std::string resourceName_;  // empty: the pixels stay in memory
    int width_ = 0;
    int height_ = 0;
    mutable bool pixelsRead_ = false;
    TextureFilter filter_;
    unsigned glName_ = 0;
    uint64_t glGeneration_ = 0;
    bool filterDirty_ = true;
    int dirtyTop_ = 0;
    int dirtyBottom_ = 0;  // rows [dirtyTop_, dirtyBottom_) changed since the last upload
};

}  // namespace engine
