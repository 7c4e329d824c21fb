/*
 * Turns shape calls into triangles in one mesh, through Shapes, and submits that mesh when the
 * node is drawn. Nothing in draw() empties the mesh, so a caller adds a shape once, not once per
 * frame.
 */
#include "engine/render/DrawNode.h"

#include "engine/core/Renderer.h"
#include "engine/render/Shapes.h"

namespace engine {

DrawNode* DrawNode::create() {
    return track(new DrawNode());
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, float angle, int segments, float scaleX,
                               float scaleY, Color4B color) {
    Shapes::solidCircle(mesh_, center, radius, angle, segments, scaleX, scaleY, color);
}

void DrawNode::drawSolidPolygon(std::span<const Vec2> points, Color4B fill, float borderWidth,
                                Color4B border) {
    Shapes::solidPolygon(mesh_, points, fill, borderWidth, border);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4B color) {
    Shapes::solidRect(mesh_, origin, destination, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4B color, float width) {
    Shapes::line(mesh_, from, to, width, color);
}

// Opacity and colour are passed in here, at draw time, so fading or tinting the node needs no new
// shapes.
void DrawNode::draw(Renderer& renderer, const Affine& nodeToWorld) {
    mesh_.draw(renderer, nullptr, BlendMode::Alpha, nodeToWorld, displayedOpacity(), displayedColor());
}

}  // namespace engine
