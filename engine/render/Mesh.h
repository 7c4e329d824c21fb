#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"

namespace engine {

// Triangles in a node's own space, drawn through a transform.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    bool empty() const { return indices.empty(); }
    void clear() {
        vertices.clear();
        indices.clear();
    }
    // A fan around vertices[first]: first, k, k+1 for each following pair.
    void addFan(size_t first, size_t count);
    // The same triangles placed by `toWorld` and with alpha scaled by opacity / 255.
    void draw(Renderer& renderer, const Texture* texture, BlendMode blend, const Affine& toWorld,
              uint8_t opacity = 255, Color3B tint = {}) const;
    // What draw() hands the renderer, into `placed` (whose storage is reused).
    void placeInto(std::vector<Vertex>& placed, const Affine& toWorld, uint8_t opacity = 255,
                   Color3B tint = {}) const;
};

}  // namespace engine
