#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quad.h"

namespace engine {

// The visible part of a picture under a progress timer, as textured triangles.
class ProgressGeometry {
  public:
    // A sweep around `midpoint` (0..1 of the rectangle) starting straight up and running clockwise, or
    // counter-clockwise when reversed; `percentage` 0..100 of the full turn shows, its edge exactly at that
    // angle.
    static void radial(Mesh& mesh, Rect rect, UvRect uv, Color4B color, Vec2 midpoint, float percentage,
                       bool reverse);
    // A bar that grows from `midpoint` along the axes in `changeRate` (1 = grows on that axis, 0 = stays
    // whole).
    static void bar(Mesh& mesh, Rect rect, UvRect uv, Color4B color, Vec2 midpoint, Vec2 changeRate,
                    float percentage);
};

}  // namespace engine
