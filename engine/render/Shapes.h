#pragma once

#include <span>

#include "engine/core/Geometry.h"
#include "engine/render/Mesh.h"

namespace engine {

// Untextured shapes for the draw node, appended to a mesh in the node's own space.
class Shapes {
  public:
    // A filled circle (an ellipse when the scales differ) of `segments` sides, the first corner at `angle`
    // radians from the x axis.
    static void solidCircle(Mesh& mesh, Vec2 center, float radius, float angle, int segments, float scaleX,
                            float scaleY, Color4B color);
    // A filled convex polygon, with an optional border of `borderWidth` around it.
    static void solidPolygon(Mesh& mesh, std::span<const Vec2> points, Color4B fill, float borderWidth = 0,
                             Color4B border = {});
    // A straight line `width` points thick.
    static void line(Mesh& mesh, Vec2 from, Vec2 to, float width, Color4B color);
    static void solidRect(Mesh& mesh, Vec2 origin, Vec2 destination, Color4B color);
};

}  // namespace engine
