#include "engine/render/GlContext.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

namespace engine {
namespace {

uint64_t gGenerationCounter = 0;
uint64_t gLiveGeneration = 0;
int gLiveContexts = 0;

void requestAttributes(const GlAttributes& bits) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// SDL unloads the GL driver with the last context; the driver's own allocations then look leaked and a
// new context pays for loading it again. One video and library reference held for the process keeps it.
void keepGlDriverLoaded() {
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)held;
}

bool initVideo(GlContext::Surface surface, std::string* error) {
    // A window that already runs on another driver keeps it; only a fresh start picks the offscreen one.
    if (surface == GlContext::Surface::Offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("video init failed: ") + SDL_GetError();
        return false;
    }
    keepGlDriverLoaded();
    return true;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::create(const Options& options, std::string* error) {
    if (!initVideo(options.surface, error)) return nullptr;
    requestAttributes(options.attributes);
    const bool window = options.surface == Surface::Window;
    const bool showOnSwap = window && options.hiddenUntilFirstFrame;
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= window ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    flags |= window && !showOnSwap ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* made = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (made == nullptr) {
        if (error) *error = std::string("window creation failed: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(made);
    if (context == nullptr) {
        if (error) *error = std::string("GL context creation failed: ") + SDL_GetError();
        SDL_DestroyWindow(made);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<GlContext>(new GlContext(made, context, !window, showOnSwap));
}

GlContext::GlContext(SDL_Window* window, void* context, bool offscreen, bool showOnSwap)
    : window_(window), context_(context), offscreen_(offscreen), showOnSwap_(showOnSwap) {
    ++gLiveContexts;
    gLiveGeneration = ++gGenerationCounter;
}

GlContext::~GlContext() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    --gLiveContexts;
    gLiveGeneration = gLiveContexts > 0 ? ++gGenerationCounter : 0;
}

void GlContext::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void GlContext::swapBuffers() {
    SDL_GL_SwapWindow(window_);
    // An offscreen surface's swap does nothing, and the driver would queue frame after frame (and their
    // memory) behind it: its frame is shown once it is finished.
    if (offscreen_) glFinish();
    if (showOnSwap_) {
        SDL_ShowWindow(window_);
        showOnSwap_ = false;
    }
}

int GlContext::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int GlContext::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

GlAttributes GlContext::grantedAttributes() const {
    GlAttributes bits;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &bits.red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &bits.green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &bits.blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &bits.alpha);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &bits.depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &bits.stencil);
    return bits;
}

uint64_t GlContext::liveGeneration() {
    return gLiveGeneration;
}

}  // namespace engine
