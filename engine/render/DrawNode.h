/*
 * Gives a node a mesh of its own, which the shape calls fill and draw() submits with the node's
 * transform, opacity and colour. To change a shape, call clear() and add the wanted shapes again.
 */
#pragma once

#include <span>

#include "engine/core/Node.h"
#include "engine/render/Mesh.h"

namespace engine {

// Shapes drawn in the node's own space; they stay until clear().
class DrawNode : public Node {
  public:
    static DrawNode* create();
    const char* kind() const override { return "DrawNode"; }

    void drawSolidCircle(Vec2 center, float radius, float angle, int segments, float scaleX, float scaleY,
                         Color4B color);
    // The unscaled circle: forwards with both scales at 1.
    void drawSolidCircle(Vec2 center, float radius, float angle, int segments, Color4B color) {
        drawSolidCircle(center, radius, angle, segments, 1, 1, color);
    }
    void drawSolidPolygon(std::span<const Vec2> points, Color4B fill, float borderWidth = 0,
                          Color4B border = {});
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);
    void drawLine(Vec2 from, Vec2 to, Color4B color, float width = 1);
    void clear() { mesh_.clear(); }
    const Mesh& mesh() const { return mesh_; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    // Protected, so that outside code gets nodes from create(), which passes them through track().
    DrawNode() = default;

  private:
    Mesh mesh_;
};

}  // namespace engine
