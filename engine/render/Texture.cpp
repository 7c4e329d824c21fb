#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <SDL2/SDL_log.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DisplayScale.h"
#include "engine/render/GlContext.h"

namespace engine {
namespace {

// Scales this close count as the same: one stored for a screen is not uploaded again for the same screen.
constexpr float kSameScale = 1e-3f;
// How much larger than its smaller copy a picture may be drawn before it needs every pixel: a pop that
// overshoots a little stays as it is.
constexpr float kEnlargedPast = 1.15f;

}  // namespace

float Texture::storedScaleFor(float screenPixelsPerPicturePixel) {
    if (!(screenPixelsPerPicturePixel > 0) || screenPixelsPerPicturePixel >= kWholeFromScale) return 1;
    return screenPixelsPerPicturePixel;
}

Image Texture::storedImage(const Image& full, float scale) {
    if (scale >= 1 || full.empty()) return full;
    const auto side = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return full.resampled(side(full.width()), side(full.height()));
}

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

Texture::Texture(Image stored, float storedScale, int pixelWidth, int pixelHeight, std::string resourceName)
    : Texture(pixelWidth, pixelHeight, std::move(resourceName)) {
    ready_ = std::move(stored);
    readyScale_ = storedScale;
}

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

void Texture::keepFullResolution() {
    fullResolution_ = true;
    if (readyScale_ < 1) ready_ = Image();
}

void Texture::noteDrawnAt(float screenPixelsPerPicturePixel) {
    // What GL holds, or gets at the next bind (the screen may have grown meanwhile).
    const float stored = std::max(glName_ != 0 ? storedScale_ : 0.0f, wantedScale());
    if (screenPixelsPerPicturePixel > stored * kEnlargedPast) drawnEnlarged_ = true;
}

float Texture::wantedScale() const {
    if (resourceName_.empty() || fullResolution_ || drawnEnlarged_ || filter_ == TextureFilter::Nearest)
        return 1;
    return storedScaleFor(DisplayScale::screenPixelsPerPicturePixel());
}

void Texture::replaceRegion(int x, int y, const Image& pixels) {
    // Rows go to GL as they stand in the picture, so its copy holds every pixel.
    fullResolution_ = true;
    restorePixels();
    pixelsRead_ = true;
    image_.blit(pixels, x, y);
    int top = std::clamp(y, 0, image_.height());
    int bottom = std::clamp(y + pixels.height(), 0, image_.height());
    if (top >= bottom) return;
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    } else {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
}

unsigned Texture::glName() {
    // A screen that grew past GL's copy (or a picture now drawn in parts) gets a sharper one.
    if (glName_ == 0 || glGeneration_ != GlContext::liveGeneration() ||
        wantedScale() > storedScale_ + kSameScale) {
        upload();
    } else {
        glBindTexture(GL_TEXTURE_2D, glName_);
        uploadDirtyRows();
    }
    if (filterDirty_) applyFilter();
    return glName_;
}

void Texture::upload() {
    if (glName_ == 0 || glGeneration_ != GlContext::liveGeneration()) {
        glGenTextures(1, &glName_);
        glGeneration_ = GlContext::liveGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, glName_);
    const float scale = wantedScale();
    Image stored;
    if (!ready_.empty() && readyScale_ + kSameScale >= scale) {
        stored = std::move(ready_);
        storedScale_ = readyScale_;
    } else {
        ready_ = Image();
        restorePixels();
        if (scale < 1) stored = storedImage(image_, scale);
        storedScale_ = scale < 1 ? scale : 1;
    }
    const Image& pixels = stored.empty() ? image_ : stored;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Pictures of any size: without mipmaps and with clamped edges, GLES 2 takes them all.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    filterDirty_ = true;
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
