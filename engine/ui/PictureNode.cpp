/*
 * Draws a texture over the node's content size, either as one quad or as a grid of nine. Both ways
 * go through drawPart(), which transforms a local rectangle to the world and submits it with the
 * node's displayed colour and opacity.
 */
#include "engine/ui/PictureNode.h"

#include <algorithm>

#include "engine/core/Renderer.h"
#include "engine/core/Stage.h"
#include "engine/render/Quad.h"

namespace engine::ui {

PictureNode* PictureNode::create(const std::string& picture, std::shared_ptr<Texture> texture) {
    return track(new PictureNode(picture, std::move(texture)));
}

PictureNode::PictureNode(std::string picture, std::shared_ptr<Texture> texture)
    : picture_(std::move(picture)), texture_(std::move(texture)) {}

void PictureNode::draw(Renderer& renderer, const Affine& nodeToWorld) {
    // A node without a texture draws nothing.
    if (!texture_) return;
    Color3B tint = displayedColor();
    Color4B color{tint.r, tint.g, tint.b, displayedOpacity()};
    if (nineSlice_) {
        drawNineSlice(renderer, nodeToWorld, color);
        return;
    }
    Size size = contentSize();
    drawPart(renderer, nodeToWorld, {0, 0, size.width, size.height}, {}, color);
}

void PictureNode::drawPart(Renderer& renderer, const Affine& nodeToWorld, Rect local, UvRect uv,
                           Color4B color) const {
    // Drops empty parts, such as the middle column of a nine-slice squeezed to its two caps.
    if (local.size.width <= 0 || local.size.height <= 0) return;
    Quad quad = Quad::make(local, uv, nodeToWorld, color);
    renderer.drawTriangles(texture_.get(), BlendMode::Alpha, quad.vertices, Quad::kIndices);
}

void PictureNode::drawNineSlice(Renderer& renderer, const Affine& nodeToWorld, Color4B color) const {
    Stage* stage = Stage::currentOrNull();
    // Caps are measured in points, like the content size; with no stage the scale is 1.
    Size picture = texture_->sizeInPoints(stage ? stage->contentScaleFactor() : 1);
    Size size = contentSize();
    // Corners keep a third of the picture each, shrunk when the node is smaller than two of them.
    float capX = std::min(picture.width / 3, size.width / 2);
    float capY = std::min(picture.height / 3, size.height / 2);
    // A picture 90 wide on a node 200 wide has caps of 30 and cuts at 0, 30, 170 and 200. On a
    // node 40 wide the caps shrink to 20, and the cuts 0, 20, 20, 40 leave no middle.
    const float xs[4] = {0, capX, size.width - capX, size.width};
    const float ys[4] = {0, capY, size.height - capY, size.height};
    const float us[4] = {0, 1.f / 3, 2.f / 3, 1};
    const float vs[4] = {1, 2.f / 3, 1.f / 3, 0};  // texture rows run from the top
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect local{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Row 0 is the bottom of the node, so it takes v from 2/3 to 1, the last third of the
            // texture's rows.
            UvRect uv{us[column], vs[row + 1], us[column + 1], vs[row]};
            drawPart(renderer, nodeToWorld, local, uv, color);
        }
    }
}

}  // namespace engine::ui
