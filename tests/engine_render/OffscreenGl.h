#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"

// An offscreen GL ES context with our renderer, one design point per pixel, for tests that look at pixels.
class OffscreenGl : public ::testing::Test {
  protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 96;

    void SetUp() override {
        keepGlDriverLoaded();
        std::string error;
        engine::GlContext::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.surface = engine::GlContext::Surface::Offscreen;
        context = engine::GlContext::create(options, &error);
        ASSERT_NE(context, nullptr) << error;
        renderer = engine::GlesRenderer::create(&error);
        ASSERT_NE(renderer, nullptr) << error;
    }

    void begin(engine::Color4B clear = {0, 0, 0, 255}) {
        renderer->beginFrame(kWidth, kHeight, engine::Rect(0, 0, kWidth, kHeight), clear);
    }

    // The pixel at design point (x, y), y up from the bottom.
    engine::Color4B at(const engine::Image& frame, int x, int y) const {
        return frame.pixel(x, kHeight - 1 - y);
    }

    // SDL unloads the GL library with the last GL window, and the driver's own allocations then look leaked
    // to the leak checker; one reference held for the whole run keeps the driver in place.
    static void keepGlDriverLoaded() {
        static const bool loaded = [] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)loaded;
    }

    std::unique_ptr<engine::GlContext> context;
    std::unique_ptr<engine::GlesRenderer> renderer;
};
