#pragma once

#include "engine/core/Renderer.h"

namespace engine {

// The renderer of the headless logic backend: takes every call and draws nothing.
class NullRenderer final : public Renderer {
  public:
    void drawTriangles(const Texture*, BlendMode, std::span<const Vertex>,
                       std::span<const uint16_t>) override {}
    void beginClipMask() override {}
    void endClipMask(bool) override {}
    void popClip() override {}
};

}  // namespace engine
