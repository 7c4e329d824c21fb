#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;  // a picture the drawing layer owns; null means an untextured (solid) draw

enum class BlendMode : uint8_t {
    Alpha,     // straight alpha: src * a + dst * (1 - a)
    Additive,  // src * a + dst
};

// One corner of a triangle, in world coordinates (design points, origin at the lower-left of the visible
// area).
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;  // texture coordinates, (0,0) the picture's top-left
    Color4B color;       // multiplies the texel; alpha already holds the displayed opacity
};

// What nodes draw into. The drawing layer batches consecutive calls that share texture, blend mode and
// clip state into one draw call; the headless logic backend draws nothing.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void drawTriangles(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices) = 0;

    // Clipping: what is drawn between beginClipMask() and endClipMask() forms the mask (its whole geometry,
    // whatever its alpha, and nothing reaches the colour buffer); what follows until popClip() shows only
    // inside the mask, or only outside it when inverted. Clips nest.
    virtual void beginClipMask() = 0;
    virtual void endClipMask(bool inverted) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine
