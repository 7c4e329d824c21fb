/*
 * Renders its text once, in the constructor, and draws the resulting texture on each draw() call.
 * The text cannot change afterwards, so content size and texture stay in step.
 */
#include "host/TitleLabel.h"

#include "engine/render/TextRenderer.h"
#include "host/DrawQuad.h"

namespace pawnloom_host {

TitleLabel* TitleLabel::create(const std::string& text, float fontSize) {
    return track(new TitleLabel(text, fontSize));
}

TitleLabel::TitleLabel(const std::string& text, float fontSize) : text_(text) {
    engine::LabelStyle style;
    style.fontSize = fontSize;
    engine::RenderedText rendered = engine::TextRenderer::render(text, style, 1.0f);
    setContentSize(rendered.contentSize);
    setAnchorPoint({0.5f, 0.5f});
    // The width is tested before the image is moved into the texture. Without pixels texture_
    // stays null and draw() does nothing.
    if (rendered.image.width() > 0) texture_ = std::make_unique<engine::Texture>(std::move(rendered.image));
}

void TitleLabel::draw(engine::Renderer& renderer, const engine::Affine& nodeToWorld) {
    if (!texture_) return;
    engine::Color4B tint{255, 255, 255, displayedOpacity()};
    drawQuad(renderer, nodeToWorld, contentSize(), tint, texture_.get());
}

}  // namespace pawnloom_host
