#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

struct SDL_Surface;

namespace engine {

// A decoded picture in memory: 8-bit RGBA, straight alpha, rows from the top. Decoding needs no GL context,
// so sizes are known in logic-only runs.
class Image {
  public:
    Image() = default;
    Image(int width, int height, Color4B fill = {0, 0, 0, 0});
    // Pixels left as they come, for a caller that overwrites them all at once.
    static Image uninitialized(int width, int height);
    // Takes over a surface of 8-bit RGBA in memory order (SDL_PIXELFORMAT_ABGR8888) with rows packed
    // (pitch = width * 4), so a decoded picture reaches the GPU without another copy.
    static Image adoptSurface(SDL_Surface* surface);
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    // PNG, JPEG and whatever else the image decoder reads; nothing when the file or bytes do not decode.
    static std::optional<Image> fromFile(const std::string& path);
    static std::optional<Image> fromMemory(std::span<const uint8_t> bytes);
    // A picture under the resources folder.
    static std::optional<Image> fromResource(std::string_view name);

    // Writes a PNG (".png") or a JPEG without alpha (".jpg", ".jpeg") by the file's extension. False when the
    // extension is neither or the file cannot be written.
    bool saveToFile(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const uint8_t* data() const { return pixels_.get(); }
    uint8_t* data() { return pixels_.get(); }
    size_t byteCount() const { return static_cast<size_t>(width_) * height_ * 4; }

    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    // Copies `source` with its top-left corner at (x, y); parts outside this image are cut off.
    void blit(const Image& source, int x, int y);
    void flipVertically();

    // The picture at WIDTH x HEIGHT (at least 1 x 1): each new pixel is the area average of the old pixels
    // under its footprint, fractional factors included. Colours are weighted by their alpha, so the colour
    // of a transparent pixel never shows in the edge of what is beside it; a new pixel that comes out fully
    // transparent takes the colour of its visible neighbours, so a linear filter drawing its edge blends
    // towards the picture's own colour instead of a dark fringe. The same size gives a plain copy.
    Image resampled(int width, int height) const;

  private:
    // Frees pixels from new[], or the surface that holds them.
    struct Release {
        SDL_Surface* surface;  // null: pixels from new[] (a value-initialised deleter is null)
        void operator()(uint8_t* pixels) const;
    };

    Image(int width, int height, std::unique_ptr<uint8_t[], Release> pixels);

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<uint8_t[], Release> pixels_;
};

}  // namespace engine
