/*
 * Loads or creates SDL surfaces in one pixel layout and reads single pixels from them. The surface
 * is shared and freed with its last holder, so copies of a Picture see each other's drawing.
 */
#include "tests/resources/Picture.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

Picture::Picture(SDL_Surface* surface) : surface_(surface, SDL_FreeSurface) {}

Picture Picture::load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return Picture(nullptr);
    // Whatever the source format, the result has four bytes a pixel in the order red, green, blue,
    // alpha, which at() relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Picture(rgba);
}

Picture Picture::blank(int width, int height, Rgba fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, static_cast<Uint8>(fill.r), static_cast<Uint8>(fill.g),
                                 static_cast<Uint8>(fill.b), static_cast<Uint8>(fill.a)));
    }
    return Picture(s);
}

Picture::Rgba Picture::at(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows lie pitch bytes apart, which can be more than width * 4.
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
