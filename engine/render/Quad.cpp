/*
 * Builds the four transformed vertices of a textured rectangle and can then mirror the picture by
 * exchanging texture coordinates while the positions stay put. Both steps depend on the same
 * corner order, which the index list expects too.
 */
#include "engine/render/Quad.h"

#include <utility>

namespace engine {

Quad Quad::make(Rect local, UvRect uv, const Affine& toWorld, Color4B color, bool rotated) {
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.minX(), local.maxY()},
                             {local.maxX(), local.maxY()}};
    // Texture corners for bottom-left, bottom-right, top-left, top-right of the picture.
    Vec2 uvs[4] = {{uv.left, uv.bottom}, {uv.right, uv.bottom}, {uv.left, uv.top}, {uv.right, uv.top}};
    // Undoes the quarter turn: the picture's top-left corner reads the part's top-right, and its
    // bottom-left reads the part's top-left.
    if (rotated) {
        uvs[0] = {uv.left, uv.top};
        uvs[1] = {uv.left, uv.bottom};
        uvs[2] = {uv.right, uv.top};
        uvs[3] = {uv.right, uv.bottom};
    }
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        Vec2 world = toWorld.apply(corners[i]);
        quad.vertices[i] = Vertex{world.x, world.y, uvs[i].x, uvs[i].y, color};
    }
    return quad;
}

void Quad::flip(bool horizontally, bool vertically) {
    auto swapUv = [this](int a, int b) {
        std::swap(vertices[a].u, vertices[b].u);
        std::swap(vertices[a].v, vertices[b].v);
    };
    if (horizontally) {
        swapUv(0, 1);
        swapUv(2, 3);
    }
    if (vertically) {
        swapUv(0, 2);
        swapUv(1, 3);
    }
}

}  // namespace engine
