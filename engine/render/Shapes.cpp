/*
 * Appends plain coloured shapes to a mesh as triangle fans. Each fan starts at the vertex count
 * found on entry, so several shapes can share one mesh. Rectangles go through the polygon code,
 * and polygon borders through the line code.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// A mesh draws in one call with 16-bit indices; keep every shape well inside that.
constexpr int kMaxSegments = 4096;

void addVertex(Mesh& mesh, Vec2 p, Color4B color) {
    mesh.vertices.push_back(Vertex{p.x, p.y, 0, 0, color});
}

}  // namespace

void Shapes::solidCircle(Mesh& mesh, Vec2 center, float radius, float angle, int segments, float scaleX,
                         float scaleY, Color4B color) {
    segments = std::clamp(segments, 3, kMaxSegments);
    size_t first = mesh.vertices.size();
    addVertex(mesh, center, color);
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    // The rim has one vertex more than it has sides, to close the fan. The modulo gives the last
    // the same angle as the first, so rounding leaves no gap. With 4 segments that is the centre
    // plus 5 rim vertices, the segments + 2 passed to addFan.
    for (int i = 0; i <= segments; ++i) {
        float a = angle + step * static_cast<float>(i % segments);
        addVertex(mesh, {center.x + std::cos(a) * radius * scaleX, center.y + std::sin(a) * radius * scaleY},
                  color);
    }
    mesh.addFan(first, static_cast<size_t>(segments) + 2);
}

void Shapes::solidPolygon(Mesh& mesh, std::span<const Vec2> points, Color4B fill, float borderWidth,
                          Color4B border) {
    if (points.size() < 3 || points.size() > static_cast<size_t>(kMaxSegments)) return;
    size_t first = mesh.vertices.size();
    for (Vec2 p : points) addVertex(mesh, p, fill);
    mesh.addFan(first, points.size());
    if (borderWidth <= 0) return;
    // A line is centred on its edge, so the doubled width puts borderWidth outside the polygon and
    // as much inside, over the fill. The modulo joins the last point to the first.
    for (size_t i = 0; i < points.size(); ++i)
        line(mesh, points[i], points[(i + 1) % points.size()], borderWidth * 2, border);
}

void Shapes::line(Mesh& mesh, Vec2 from, Vec2 to, float width, Color4B color) {
    Vec2 along = to - from;
    float length = along.length();
    if (length <= 0 || width <= 0) return;
    // Perpendicular to the line and half its width long: from (0,0) to (10,0) at width 4 it is
    // (0,2), which puts the corners at y 2 and -2.
    Vec2 normal{-along.y / length * width / 2, along.x / length * width / 2};
    size_t first = mesh.vertices.size();
    addVertex(mesh, from + normal, color);
    addVertex(mesh, from - normal, color);
    addVertex(mesh, to - normal, color);
    addVertex(mesh, to + normal, color);
    mesh.addFan(first, 4);
}

void Shapes::solidRect(Mesh& mesh, Vec2 origin, Vec2 destination, Color4B color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    solidPolygon(mesh, corners, color);
}

}  // namespace engine
