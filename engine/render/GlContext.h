#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// Bits of the colour, depth and stencil buffers asked for when the surface is made.
struct GlAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// An SDL window with an OpenGL ES 2 context, on screen or offscreen (SDL's offscreen video driver, so
// that frames can be drawn and captured with no display).
class GlContext {
  public:
    enum class Surface { Window, Offscreen };

    struct Options {
        std::string title = "Pawnloom";
        int width = 450;
        int height = 800;
        Surface surface = Surface::Window;
        GlAttributes attributes;
        // A window stays hidden until its first frame is swapped, so the player never sees it empty.
        bool hiddenUntilFirstFrame = false;
    };

    // Nothing, with the reason in `error`, when no window or context can be made.
    static std::unique_ptr<GlContext> create(const Options& options, std::string* error = nullptr);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void makeCurrent();
    void swapBuffers();
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* window() const { return window_; }
    // The bits the driver actually gave.
    GlAttributes grantedAttributes() const;

    // A number that changes whenever a context is made or destroyed; 0 while none exists. GL objects remember
    // the generation they were made in and are only deleted in that same one.
    static uint64_t liveGeneration();

  private:
    GlContext(SDL_Window* window, void* context, bool offscreen, bool showOnSwap);

    SDL_Window* window_;
    void* context_;
    bool offscreen_;
    bool showOnSwap_;
};

}  // namespace engine
