/*
 * Keeps a picture's pixels in memory and its copy on the GPU in step, creating that copy on the
 * first bind. Each call to glName uploads the whole picture if the current context has no copy, or
 * else just the rows changed since, and then applies a pending filter. Pixels that came from a
 * file are dropped after upload and decoded again on demand, unless someone has read or changed
 * them.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <SDL2/SDL_log.h>

#include <algorithm>

#include "engine/render/GlContext.h"

namespace engine {

Texture::Texture(Image image, TextureFilter filter) : Texture(std::move(image), std::string(), filter) {}

// The sizes are read from `image_`, not from the moved-from parameter, which relies on `image_`
// being declared before them in the class.
Texture::Texture(Image image, std::string resourceName, TextureFilter filter)
    : image_(std::move(image)),
      resourceName_(std::move(resourceName)),
      width_(image_.width()),
      height_(image_.height()),
      filter_(filter) {}

Texture::Texture(int pixelWidth, int pixelHeight, std::string resourceName, TextureFilter filter)
    : resourceName_(std::move(resourceName)),
      width_(std::max(pixelWidth, 0)),
      height_(std::max(pixelHeight, 0)),
      filter_(filter) {}

// A caller now holds a reference to the pixels, so the flag stops a later upload from emptying
// them.
const Image& Texture::image() const {
    restorePixels();
    pixelsRead_ = true;
    return image_;
}

void Texture::restorePixels() const {
    // Does nothing when pixels are present, or when there is no file or no area to decode.
    if (!image_.empty() || resourceName_.empty() || width_ == 0 || height_ == 0) return;
    auto decoded = Image::fromResource(resourceName_);
    // A file changed under a running game still gives a picture of the size everything measured.
    if (decoded && decoded->width() == width_ && decoded->height() == height_) {
        image_ = std::move(*decoded);
    } else {
        SDL_Log("Texture: cannot decode \"%s\" at its size", resourceName_.c_str());
        image_ = Image(width_, height_);
    }
}

Texture::~Texture() {
    // A name from an earlier context is not deleted, since the same number may now belong to
    // another texture in the live one.
    if (glName_ != 0 && glGeneration_ == GlContext::liveGeneration()) glDeleteTextures(1, &glName_);
}

Size Texture::sizeInPoints(float contentScale) const {
    if (contentScale <= 0) contentScale = 1;
    return {static_cast<float>(pixelWidth()) / contentScale,
            static_cast<float>(pixelHeight()) / contentScale};
}

void Texture::setFilter(TextureFilter filter) {
    if (filter == filter_) return;
    filter_ = filter;
    filterDirty_ = true;
}

void Texture::replaceRegion(int x, int y, const Image& pixels) {
    restorePixels();
    // The file lacks this change, so the pixels must stay in memory from now on.
    pixelsRead_ = true;
    image_.blit(pixels, x, y);
    // Rows outside the picture are cut off: 5 rows placed at y = -2 mark rows 0 to 3 (end
    // excluded) as changed.
    int top = std::clamp(y, 0, image_.height());
    int bottom = std::clamp(y + pixels.height(), 0, image_.height());
    if (top >= bottom) return;
    // Equal bounds mean nothing is pending. Otherwise the range grows to cover both changes: 10 to
    // 20 and 40 to 50 become 10 to 50.
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    } else {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
}

// Leaves the texture bound, which the row upload and applyFilter depend on, as they act on
// whatever is bound.
unsigned Texture::glName() {
    if (glName_ == 0 || glGeneration_ != GlContext::liveGeneration()) {
        upload();
    } else {
        glBindTexture(GL_TEXTURE_2D, glName_);
        uploadDirtyRows();
    }
    if (filterDirty_) applyFilter();
    return glName_;
}

void Texture::upload() {
    restorePixels();
    glGenTextures(1, &glName_);
    glGeneration_ = GlContext::liveGeneration();
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image_.width(), image_.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image_.data());
    // Pictures of any size: without mipmaps and with clamped edges, GLES 2 takes them all.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new GL texture starts with a minifying filter that expects mipmaps, so the filter must be
    // set even if it never changed.
    filterDirty_ = true;
    // The full picture has just been sent, which covers any changed rows.
    dirtyTop_ = dirtyBottom_ = 0;
    // The GPU has its own copy now; one read from a file is read again only when someone asks.
    if (!resourceName_.empty() && !pixelsRead_) image_ = Image();
}

void Texture::uploadDirtyRows() {
    if (dirtyTop_ == dirtyBottom_) return;
    // Whole rows are sent because they lie contiguously in memory, four bytes to a pixel. The
    // pixels are present here, since replaceRegion is what marks rows and it also makes them stay.
    const uint8_t* rows = image_.data() + static_cast<size_t>(dirtyTop_) * image_.width() * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, image_.width(), dirtyBottom_ - dirtyTop_, GL_RGBA,
                    GL_UNSIGNED_BYTE, rows);
    dirtyTop_ = dirtyBottom_ = 0;
}

void Texture::applyFilter() {
    GLint mode = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    filterDirty_ = false;
}

}  // namespace engine
