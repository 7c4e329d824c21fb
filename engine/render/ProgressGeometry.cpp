#include "engine/render/ProgressGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// A point of the rectangle given as fractions (0..1) of its width and height.
void addPoint(Mesh& mesh, Rect rect, UvRect uv, Color4B color, Vec2 fraction) {
    mesh.vertices.push_back(Vertex{
        rect.minX() + fraction.x * rect.size.width, rect.minY() + fraction.y * rect.size.height,
        uv.left + fraction.x * (uv.right - uv.left), uv.bottom + fraction.y * (uv.top - uv.bottom), color});
}

// Where the ray from `from` at `angle` (radians clockwise from straight up) leaves the unit square.
Vec2 edgeAt(Vec2 from, float angle, float aspect) {
    // Work in the rectangle's true shape, so the angle on screen is the angle asked for.
    float dx = std::sin(angle) / aspect;
    float dy = std::cos(angle);
    float t = std::numeric_limits<float>::max();
    if (dx > 1e-7f) t = std::min(t, (1 - from.x) / dx);
    if (dx < -1e-7f) t = std::min(t, -from.x / dx);
    if (dy > 1e-7f) t = std::min(t, (1 - from.y) / dy);
    if (dy < -1e-7f) t = std::min(t, -from.y / dy);
    return {std::clamp(from.x + dx * t, 0.0f, 1.0f), std::clamp(from.y + dy * t, 0.0f, 1.0f)};
}

// The clockwise angle from straight up of a square corner seen from `from`.
float angleOf(Vec2 from, Vec2 corner, float aspect) {
    float a = std::atan2((corner.x - from.x) * aspect, corner.y - from.y);
    return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
}

}  // namespace

void ProgressGeometry::radial(Mesh& mesh, Rect rect, UvRect uv, Color4B color, Vec2 midpoint,
                              float percentage, bool reverse) {
    float fraction = std::clamp(percentage, 0.0f, 100.0f) / 100;
    if (fraction <= 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    const float turn = 2 * std::numbers::pi_v<float>;
    float aspect = rect.size.width / rect.size.height;
    Vec2 mid{std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
    float sweep = fraction * turn;

    // Corners in the order the sweep meets them.
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        float a = angleOf(mid, corner, aspect);
        if (reverse) a = a == 0 ? 0 : turn - a;
        corners.emplace_back(a, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });

    auto pointAt = [&](float a) { return edgeAt(mid, reverse ? -a : a, aspect); };
    size_t first = mesh.vertices.size();
    addPoint(mesh, rect, uv, color, mid);
    addPoint(mesh, rect, uv, color, pointAt(0));
    for (const auto& [a, corner] : corners) {
        if (a > 0 && a < sweep) addPoint(mesh, rect, uv, color, corner);
    }
    addPoint(mesh, rect, uv, color, pointAt(std::min(sweep, turn)));
    size_t count = mesh.vertices.size() - first;
    mesh.addFan(first, count);
}

void ProgressGeometry::bar(Mesh& mesh, Rect rect, UvRect uv, Color4B color, Vec2 midpoint, Vec2 changeRate,
                           float percentage) {
    float fraction = std::clamp(percentage, 0.0f, 100.0f) / 100;
    if (fraction <= 0) return;
    auto extent = [&](float mid, float rate) {
        float shown = 1 - std::clamp(rate, 0.0f, 1.0f) * (1 - fraction);
        float m = std::clamp(mid, 0.0f, 1.0f);
        float low = m - shown * m;
        return std::pair{low, low + shown};
    };
    auto [x0, x1] = extent(midpoint.x, changeRate.x);
    auto [y0, y1] = extent(midpoint.y, changeRate.y);
    size_t first = mesh.vertices.size();
    addPoint(mesh, rect, uv, color, {x0, y0});
    addPoint(mesh, rect, uv, color, {x1, y0});
    addPoint(mesh, rect, uv, color, {x1, y1});
    addPoint(mesh, rect, uv, color, {x0, y1});
    mesh.addFan(first, 4);
}

}  // namespace engine
