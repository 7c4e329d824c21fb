#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"

namespace engine {

// Texture coordinates of a picture's part, (0,0) the texture's top-left.
struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// Four corners of a textured rectangle, ready for Renderer::drawTriangles.
struct Quad {
    std::array<Vertex, 4> vertices;  // bottom-left, bottom-right, top-left, top-right
    static constexpr std::array<uint16_t, 6> kIndices{0, 1, 2, 2, 1, 3};

    // `local` in the node's points, placed by `toWorld`. A rotated part lies in the texture turned a quarter
    // clockwise, so the picture's top edge runs down the part's right side.
    static Quad make(Rect local, UvRect uv, const Affine& toWorld, Color4B color, bool rotated = false);
    void flip(bool horizontally, bool vertically);
};

}  // namespace engine
