/*
 * Turns a content box into four world-space vertices and submits them as two alpha-blended
 * triangles. A null texture is how ColourPanel asks for a plain colour.
 */
#include "host/DrawQuad.h"

#include <array>
#include <cstdint>

namespace pawnloom_host {

void drawQuad(engine::Renderer& renderer, const engine::Affine& nodeToWorld, engine::Size size,
              engine::Color4B color, const engine::Texture* texture) {
    // Corners run from the lower left through the lower right, and uvs follows the same order. In
    // a 100 by 50 box, corner (100, 50) takes (1, 0), the picture's top right.
    const std::array<engine::Vec2, 4> corners = {engine::Vec2{0, 0}, engine::Vec2{size.width, 0},
                                                 engine::Vec2{size.width, size.height},
                                                 engine::Vec2{0, size.height}};
    // Texture coordinates count from the picture's top-left.
    const std::array<engine::Vec2, 4> uvs = {engine::Vec2{0, 1}, engine::Vec2{1, 1}, engine::Vec2{1, 0},
                                             engine::Vec2{0, 0}};
    std::array<engine::Vertex, 4> vertices;
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vec2 world = nodeToWorld.apply(corners[i]);
        vertices[i] = {world.x, world.y, uvs[i].x, uvs[i].y, color};
    }
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr std::array<uint16_t, 6> kIndices = {0, 1, 2, 2, 3, 0};
    renderer.drawTriangles(texture, engine::BlendMode::Alpha, vertices, kIndices);
}

}  // namespace pawnloom_host
