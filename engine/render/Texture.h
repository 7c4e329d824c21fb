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
//
// A picture from a resource file goes to the GPU no larger than the screen shows it: on a screen where one of
// its pixels covers less than a screen pixel, GL's copy is made smaller by that much (an area average). Its
// size, its frames and its read-back stay in the file's pixels; only GL's copy is smaller, and it is uploaded
// again from the file when the screen grows past it. Pictures drawn in parts side by side (sheets, tile
// sets), nearest-filtered ones and pictures with no file keep every pixel.
class Texture {
  public:
    // Screen pixels per picture pixel from which a picture goes to the GPU whole: just below it, a smaller
    // copy would save little and soften the picture for nothing.
    static constexpr float kWholeFromScale = 0.9f;
    // The scale of GL's copy of a picture on a screen of SCREEN_PIXELS_PER_PICTURE_PIXEL: never above 1.
    static float storedScaleFor(float screenPixelsPerPicturePixel);
    // FULL made smaller by SCALE (each side rounded, at least one pixel); a copy of FULL at a scale of 1.
    static Image storedImage(const Image& full, float scale);

    explicit Texture(Image image, TextureFilter filter = TextureFilter::Linear);
    // The picture of the resource file `resourceName`, decoded as `image`.
    Texture(Image image, std::string resourceName, TextureFilter filter = TextureFilter::Linear);
    // The same, with only its size known (from the file's header): decoded when its pixels are first needed,
    // so a picture that is never shown is never decoded.
    Texture(int pixelWidth, int pixelHeight, std::string resourceName,
            TextureFilter filter = TextureFilter::Linear);
    // The same, with GL's copy made already (off the main thread): STORED is the picture of PIXEL_WIDTH x
    // PIXEL_HEIGHT at STORED_SCALE, uploaded as it is unless the screen wants more by then.
    Texture(Image stored, float storedScale, int pixelWidth, int pixelHeight, std::string resourceName);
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
    const std::string& resourceName() const { return resourceName_; }

    // Parts of this picture are drawn side by side (the frames of a sheet, the tiles of a tile set): GL gets
    // every pixel, uploaded again at the next bind if its copy was smaller, so that no part's edge takes in
    // its neighbour's colour.
    void keepFullResolution();
    bool keepsFullResolution() const { return fullResolution_; }
    // GL's copy's size over the picture's (1 before the first upload).
    float storedScale() const { return storedScale_; }
    // Whether GL gets (or has) a copy smaller than the picture.
    bool storesSmaller() const { return wantedScale() < 1; }
    // The renderer draws it at SCREEN_PIXELS_PER_PICTURE_PIXEL: a picture the game shows enlarged past GL's
    // smaller copy (a page that scales it up) gets every pixel from the next bind on, once for good, so that
    // neither a scale animation uploads it again frame after frame nor the enlarged picture looks soft.
    void noteDrawnAt(float screenPixelsPerPicturePixel);

    // Overwrites part of the pixels (atlas pages fill in as labels are added); the GPU copy follows on the
    // next bind.
    void replaceRegion(int x, int y, const Image& pixels);

    // The GL texture name, uploading or refreshing it first. Only for the GL renderer, with its context
    // current.
    unsigned glName();

  private:
    float wantedScale() const;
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
    bool fullResolution_ = false;
    bool drawnEnlarged_ = false;
    // GL's copy made ahead of time, at readyScale_, until it is uploaded.
    Image ready_;
    float readyScale_ = 1;
    float storedScale_ = 1;
    unsigned glName_ = 0;
    uint64_t glGeneration_ = 0;
    bool filterDirty_ = true;
    int dirtyTop_ = 0;
    int dirtyBottom_ = 0;  // rows [dirtyTop_, dirtyBottom_) changed since the last upload
};

}  // namespace engine
