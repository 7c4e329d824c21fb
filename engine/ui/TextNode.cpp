/*
 * Renders a string to a texture when it is set, then draws that texture as one tinted quad.
 * create() hands the node to track() and goes through set(), which also takes the node's content
 * size from the rendered text. draw() stretches the texture over that size.
 */
#include "engine/ui/TextNode.h"

#include "engine/core/Renderer.h"
#include "engine/core/Stage.h"
#include "engine/render/Quad.h"
#include "engine/render/TextRenderer.h"

namespace engine::ui {

TextNode* TextNode::create(const std::string& text, const LabelStyle& style) {
    auto* node = track(new TextNode());
    node->set(text, style);
    return node;
}

TextNode::TextNode() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void TextNode::set(const std::string& text, const LabelStyle& style) {
    // Equal text and style skip the rendering only while a texture exists; text that gave an empty
    // image is rendered again.
    if (texture_ && text == text_ && style == style_) return;
    text_ = text;
    style_ = style;
    Stage* stage = Stage::currentOrNull();
    RenderedText rendered = TextRenderer::render(text_, style_, stage ? stage->contentScaleFactor() : 1);
    setContentSize(rendered.contentSize);
    texture_ = rendered.image.empty() ? nullptr : std::make_shared<Texture>(std::move(rendered.image));
}

void TextNode::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!texture_) return;
    Color3B tint = displayedColor();
    Color4B color{tint.r, tint.g, tint.b, displayedOpacity()};
    Size size = contentSize();
    Quad quad = Quad::make({0, 0, size.width, size.height}, {}, nodeToWorld, color);
    renderer.drawTriangles(texture_.get(), BlendMode::Alpha, quad.vertices, Quad::kIndices);
}

}  // namespace engine::ui
