#pragma once

#include <SDL.h>

#include <memory>
#include <string>

// A decoded picture in RGBA byte order, for reading pixels in tests.
class Picture {
  public:
    struct Rgba {
        int r, g, b, a;
    };

    Picture() = default;  // empty
    // An empty picture (null surface) when the file cannot be decoded.
    static Picture load(const std::string& path);
    static Picture blank(int width, int height, Rgba fill);

    bool valid() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgba at(int x, int y) const;
    SDL_Surface* surface() const { return surface_.get(); }

  private:
    explicit Picture(SDL_Surface* surface);
    std::shared_ptr<SDL_Surface> surface_;
};
