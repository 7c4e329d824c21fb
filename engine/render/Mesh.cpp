/*
 * Builds triangle fans and draws them from a copy of the vertices moved to world space, so the
 * mesh itself stays in node space and can be drawn again elsewhere.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::addFan(size_t first, size_t count) {
    // With first = 4 and count = 4 this adds 4, 5, 6 and 4, 6, 7; a count below 3 adds nothing.
    for (size_t k = 1; k + 1 < count; ++k) {
        indices.push_back(static_cast<uint16_t>(first));
        indices.push_back(static_cast<uint16_t>(first + k));
        indices.push_back(static_cast<uint16_t>(first + k + 1));
    }
}

void Mesh::draw(Renderer& renderer, const Texture* texture, BlendMode blend, const Affine& toWorld,
                uint8_t opacity, Color3B tint) const {
    if (empty()) return;
    std::vector<Vertex> placed;
    placeInto(placed, toWorld, opacity, tint);
    renderer.drawTriangles(texture, blend, placed, indices);
}

void Mesh::placeInto(std::vector<Vertex>& placed, const Affine& toWorld, uint8_t opacity,
                     Color3B tint) const {
    placed.assign(vertices.begin(), vertices.end());
    for (auto& v : placed) {
        Vec2 world = toWorld.apply({v.x, v.y});
        v.x = world.x;
        v.y = world.y;
        // Integer scaling rounds down: 200 under a tint of 128 gives 100, while 255 changes
        // nothing.
        v.color.r = static_cast<uint8_t>(v.color.r * tint.r / 255);
        v.color.g = static_cast<uint8_t>(v.color.g * tint.g / 255);
        v.color.b = static_cast<uint8_t>(v.color.b * tint.b / 255);
        v.color.a = static_cast<uint8_t>(v.color.a * opacity / 255);
    }
}

}  // namespace engine
