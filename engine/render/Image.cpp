/*
 * Loads, edits, resizes and saves pictures held as four bytes per pixel with no gap between rows,
 * a layout that all the offset arithmetic here depends on. The loaders meet in imageFromSurface,
 * which hands a decoded SDL surface over to an Image; the pixel pointer's deleter remembers
 * whether the memory belongs to a surface or came from new[]. Saving goes the other way: the
 * pixels are wrapped as a surface, encoded into a byte vector and only then passed on to be
 * written. Resizing averages areas in two passes, rows first and then columns.
 */
#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/OwnerOnlyFile.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes ownership of the surface, also when it returns nothing. Null stands for a failed decode,
// so the loaders pass their result in unchecked.
std::optional<Image> imageFromSurface(SDL_Surface* loaded) {
    if (loaded == nullptr) return std::nullopt;
    SurfacePtr owned(loaded);
    if (loaded->w <= 0 || loaded->h <= 0) return std::nullopt;
    // Pictures already in GL's byte order are taken as decoded; others are converted once.
    bool ready = loaded->format->format == SDL_PIXELFORMAT_ABGR8888 && loaded->pitch == loaded->w * 4 &&
                 !SDL_MUSTLOCK(loaded);
    // A ready surface is released from `owned` so that it has one owner. Otherwise `owned` keeps
    // the decoded surface and frees it on return, while the converted copy goes on.
    SurfacePtr rgba(ready ? owned.release() : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
    // Rows with padding would shift each further row of the picture, as Image takes a row to be
    // exactly width * 4 bytes.
    if (!rgba || rgba->pitch != rgba->w * 4 || SDL_MUSTLOCK(rgba.get())) return std::nullopt;
    return Image::adoptSurface(rgba.release());
}

// The result keeps its dot: "Photo.JPG" gives ".jpg", and a name without an extension gives an
// empty string.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The unsigned char parameter matters because tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Without dropAlpha the surface only points at the image's pixels, so the image must outlive it.
// With dropAlpha the result is a converted copy of its own, and the wrapper is freed on return.
SurfacePtr surfaceOf(const Image& image, bool dropAlpha) {
    SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data()), image.width(),
                                                       image.height(), 32, image.width() * 4,
                                                       SDL_PIXELFORMAT_ABGR8888));
    if (!rgba || !dropAlpha) return rgba;
    return SurfacePtr(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
}

constexpr int kJpegQuality = 90;

// An SDL stream that gathers what the encoders write, so that the file is written in one checked step.
size_t appendToBuffer(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    // encoded() stores the address of its byte vector here, so the vector must live until the
    // encoder has finished.
    auto* buffer = static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer->insert(buffer->end(), bytes, bytes + size * count);
    // SDL counts written items, not bytes; returning fewer than asked would signal an error.
    return count;
}

Sint64 bufferCannotSeek(SDL_RWops*, Sint64, int) {
    return -1;
}

Sint64 bufferHasNoSize(SDL_RWops*) {
    return -1;
}

size_t bufferCannotRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees only the stream object. The vector of bytes belongs to encoded().
int closeBufferStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

std::optional<std::vector<unsigned char>> encoded(SDL_Surface* surface, bool jpeg) {
    std::vector<unsigned char> bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return std::nullopt;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = bufferHasNoSize;
    stream->seek = bufferCannotSeek;
    stream->read = bufferCannotRead;
    stream->write = appendToBuffer;
    stream->close = closeBufferStream;
    stream->hidden.unknown.data1 = &bytes;
    // The argument 1 makes the encoder close the stream, which ends in closeBufferStream, so the
    // stream must not be touched after this call.
    const int result =
        jpeg ? IMG_SaveJPG_RW(surface, stream, 1, kJpegQuality) : IMG_SavePNG_RW(surface, stream, 1);
    if (result != 0 || bytes.empty()) return std::nullopt;
    return bytes;
}

// Which source pixels a new pixel covers along one axis, and by how much of each.
struct Footprint {
    int first = 0;
    std::vector<float> weights;  // of pixels first, first + 1, ...; they add up to 1
};

// Divides `from` old pixels evenly among `to` new ones; both must be at least 1. From 3 to 2 the
// step is 1.5: the first new pixel takes 2/3 of pixel 0 and 1/3 of pixel 1, the second 1/3 of
// pixel 1 and 2/3 of pixel 2. Enlarging 2 to 4 gives each new pixel a single weight of 1, so
// pixels are repeated rather than blended.
std::vector<Footprint> footprints(int from, int to) {
    std::vector<Footprint> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        // Rounding could push the last end slightly past the final source pixel.
        const double end = std::min(static_cast<double>(from), (i + 1) * step);
        Footprint& span = spans[static_cast<size_t>(i)];
        span.first = std::min(static_cast<int>(start), from - 1);
        for (int source = span.first; source < from && source < end; ++source) {
            const double covered = std::min(end, source + 1.0) - std::max(start, static_cast<double>(source));
            if (covered > 0) span.weights.push_back(static_cast<float>(covered / (end - start)));
        }
        // If rounding leaves no overlap at all, the new pixel copies its first source pixel
        // instead of turning out black and transparent.
        if (span.weights.empty()) span.weights.push_back(1.0f);
    }
    return spans;
}

// Adding a half rounds to nearest, so 127.4 gives 127 and 127.5 gives 128. The clamp comes before
// the cast because converting a float out of range is undefined.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

// Gives fully transparent pixels the alpha-weighted colour of their visible neighbours (their alpha stays 0).
void colourTransparentEdges(Image& image) {
    // Neighbours are read from an untouched copy, so a colour filled in here does not spread on to
    // the next pixel.
    const Image before = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (before.pixel(x, y).a != 0) continue;
            float r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const Color4B near = before.pixel(x + dx, y + dy);  // outside: transparent
                    r += static_cast<float>(near.r) * near.a;
                    g += static_cast<float>(near.g) * near.a;
                    b += static_cast<float>(near.b) * near.a;
                    // Red at alpha 255 beside blue at alpha 85 gives weight 340, hence red 191 and
                    // blue 64.
                    weight += near.a;
                }
            }
            // With no visible neighbour the weight is 0; the pixel keeps its colour and nothing is
            // divided by zero.
            if (weight > 0)
                image.setPixel(x, y, {toByte(r / weight), toByte(g / weight), toByte(b / weight), 0});
        }
    }
}

}  // namespace

Image Image::resampled(int width, int height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // There is nothing to average, so the result is a fully transparent picture of the requested
    // size.
    if (empty()) return Image(width, height);
    if (width == width_ && height == height_) return *this;
    // The weights depend on one axis only, so they are worked out once and reused for every row
    // and column.
    const std::vector<Footprint> columns = footprints(width_, width);
    const std::vector<Footprint> rows = footprints(height_, height);
    Image result = uninitialized(width, height);
    // One band of source rows averaged into a row of premultiplied colour and alpha, then across.
    std::vector<float> band(static_cast<size_t>(width_) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(band.begin(), band.end(), 0.0f);
        const Footprint& rowSpan = rows[static_cast<size_t>(y)];
        for (size_t k = 0; k < rowSpan.weights.size(); ++k) {
            const float weight = rowSpan.weights[k];
            const uint8_t* source =
                data() + static_cast<size_t>(rowSpan.first + static_cast<int>(k)) * width_ * 4;
            for (int x = 0; x < width_; ++x, source += 4) {
                // Colour is summed multiplied by alpha. Halving an opaque red pixel beside a
                // transparent green one gives red 32512.5 and alpha 127.5, which divides back to
                // red 255 with alpha 128 and no green.
                const float alpha = weight * source[3];
                float* into = &band[static_cast<size_t>(x) * 4];
                into[0] += alpha * source[0];
                into[1] += alpha * source[1];
                into[2] += alpha * source[2];
                into[3] += alpha;
            }
        }
        uint8_t* out = result.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const Footprint& columnSpan = columns[static_cast<size_t>(x)];
            float sum[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < columnSpan.weights.size(); ++k) {
                const float* from = &band[static_cast<size_t>(columnSpan.first + static_cast<int>(k)) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += columnSpan.weights[k] * from[c];
            }
            // Dividing by the summed alpha returns to straight colour; a sum of 0 would be 0 / 0,
            // so black is stored instead.
            for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? toByte(sum[c] / sum[3]) : 0;
            out[3] = toByte(sum[3]);
        }
    }
    // Must wait until all rows are written, because it also looks at the row below each pixel.
    colourTransparentEdges(result);
    return result;
}

// An adopted surface owns its pixel memory, so the surface is freed and delete[] must not touch
// the pointer.
void Image::Release::operator()(uint8_t* pixels) const {
    if (surface) {
        SDL_FreeSurface(surface);
    } else {
        delete[] pixels;
    }
}

Image::Image(int width, int height, std::unique_ptr<uint8_t[], Release> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Image Image::uninitialized(int width, int height) {
    // Negative sizes become 0, which gives an empty image.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The cast to size_t comes first so that the product is not computed in int, where a large
    // picture could overflow.
    size_t bytes = static_cast<size_t>(width) * height * 4;
    return Image(width, height, std::unique_ptr<uint8_t[], Release>(new uint8_t[bytes], Release{nullptr}));
}

// Nothing is copied or checked here: the caller must pass a non-null surface in the packed layout.
// The deleter carries the surface, so it moves along with the pixels.
Image Image::adoptSurface(SDL_Surface* surface) {
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    return Image(surface->w, surface->h, std::unique_ptr<uint8_t[], Release>(pixels, Release{surface}));
}

Image::Image(int width, int height, Color4B fill) : Image(uninitialized(width, height)) {
    if (fill == Color4B{0, 0, 0, 0}) {
        std::memset(data(), 0, byteCount());
        return;
    }
    uint8_t* end = data() + byteCount();
    for (uint8_t* p = data(); p != end; p += 4) {
        p[0] = fill.r;
        p[1] = fill.g;
        p[2] = fill.b;
        p[3] = fill.a;
    }
}

// The copy always lives in memory from new[], even when the other image holds an adopted surface.
Image::Image(const Image& other) : Image(uninitialized(other.width_, other.height_)) {
    // A default or moved-from image has a null pixel pointer, which memcpy must not be given even
    // for 0 bytes.
    if (byteCount() > 0) std::memcpy(data(), other.data(), byteCount());
}

Image& Image::operator=(const Image& other) {
    // The copy is completed before anything is replaced, so if its allocation throws, this image
    // keeps its old picture.
    if (this != &other) *this = Image(other);
    return *this;
}

// A moved-from image is empty, not a size without pixels.
Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)) {}

Image& Image::operator=(Image&& other) noexcept {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    // The old pixels are freed here with the deleter they came with, then the other image's
    // deleter is taken over.
    pixels_ = std::move(other.pixels_);
    return *this;
}

std::optional<Image> Image::fromFile(const std::string& path) {
    return imageFromSurface(IMG_Load(path.c_str()));
}

std::optional<Image> Image::fromMemory(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return std::nullopt;
    // The argument 1 makes the decoder close the stream, on failure as well.
    return imageFromSurface(IMG_Load_RW(stream, 1));
}

std::optional<Image> Image::fromResource(std::string_view name) {
    auto path = Resources::fullPath(name);
    if (!path) return std::nullopt;
    return fromFile(*path);
}

bool Image::saveToFile(const std::string& path) const {
    if (empty()) return false;
    std::string ext = lowerExtension(path);
    bool jpeg = ext == ".jpg" || ext == ".jpeg";
    // Unknown extensions are turned down before any encoding work is done.
    if (!jpeg && ext != ".png") return false;
    SurfacePtr surface = surfaceOf(*this, jpeg);
    if (!surface) return false;
    const auto bytes = encoded(surface.get(), jpeg);
    // The file is replaced only once encoding has succeeded, so a failed encode leaves an existing
    // file as it was.
    return bytes && OwnerOnlyFile::replace(path, *bytes);
}

Color4B Image::pixel(int x, int y) const {
    // Outside the image reads as transparent black, so colourTransparentEdges can look past the
    // border without checks of its own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

// Overwrites pixels, alpha included, without blending. A source 10 wide placed at x = -3 in an
// image 20 wide copies columns 3 to 9 to columns 0 to 6.
void Image::blit(const Image& source, int x, int y) {
    int firstColumn = std::max(0, -x);
    int lastColumn = std::min(source.width(), width_ - x);
    // True when the source lies wholly to the left or right, or has no width; the subtraction
    // below then never goes negative.
    if (firstColumn >= lastColumn) return;
    size_t bytes = static_cast<size_t>(lastColumn - firstColumn) * 4;
    for (int row = std::max(0, -y); row < source.height() && row + y < height_; ++row) {
        const uint8_t* from = source.data() + (static_cast<size_t>(row) * source.width() + firstColumn) * 4;
        // A negative x is made up for by firstColumn, so the column offset is 0 or more.
        uint8_t* to = data() + (static_cast<size_t>(row + y) * width_ + x + firstColumn) * 4;
        std::memcpy(to, from, bytes);
    }
}

void Image::flipVertically() {
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 and then 1 and 3 change places
    // while row 2 stays; with height 0 the loop does not run.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = data() + top * rowBytes;
        uint8_t* b = data() + bottom * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

}  // namespace engine
