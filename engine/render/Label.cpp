/*
 * Draws a string as one textured quad, splitting the work into measuring and rendering. relayout()
 * measures at once and drops the old atlas slot; atlasSlot() renders the pixels again when it next
 * finds no slot, usually from draw(). The setters for single properties copy the style, alter the
 * copy and hand it to setStyle(), whose comparison decides whether anything is redone.
 */
#include "engine/render/Label.h"

#include "engine/core/Renderer.h"
#include "engine/render/DisplayScale.h"
#include "engine/render/Quad.h"
#include "engine/render/TextRenderer.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextAlignment alignment, VerticalAlignment verticalAlignment) {
    LabelStyle style;
    style.fontFile = fontFile;
    style.fontSize = fontSize;
    style.width = dimensions.width;
    style.height = dimensions.height;
    style.alignment = alignment;
    style.verticalAlignment = verticalAlignment;
    return create(text, style);
}

Label* Label::create(const std::string& text, const LabelStyle& style) {
    auto* label = track(new Label());
    label->setAnchorPoint({0.5f, 0.5f});
    label->text_ = text;
    label->style_ = style;
    label->relayout();
    return label;
}

void Label::setString(const std::string& text) {
    // Equal text keeps the slot it has. Without the laidOut_ test, setting an empty string on a
    // label not yet laid out would be skipped, as text_ starts empty.
    if (text == text_ && laidOut_) return;
    text_ = text;
    relayout();
}

void Label::setStyle(const LabelStyle& style) {
    if (style == style_ && laidOut_) return;
    style_ = style;
    relayout();
}

void Label::setTextColor(Color4B color) {
    LabelStyle next = style_;
    next.color = color;
    setStyle(next);
}

void Label::setFont(const std::string& fontFile, float fontSize) {
    LabelStyle next = style_;
    next.fontFile = fontFile;
    next.fontSize = fontSize;
    setStyle(next);
}

void Label::setAlignment(TextAlignment alignment, VerticalAlignment verticalAlignment) {
    LabelStyle next = style_;
    next.alignment = alignment;
    next.verticalAlignment = verticalAlignment;
    setStyle(next);
}

void Label::setDimensions(float width, float height) {
    LabelStyle next = style_;
    next.width = width;
    next.height = height;
    setStyle(next);
}

void Label::enableBold() {
    LabelStyle next = style_;
    next.bold = true;
    setStyle(next);
}

void Label::enableOutline(Color4B color, float width) {
    LabelStyle next = style_;
    // A width of 0 or less turns the outline off, though the colour and width are still stored.
    next.outline = width > 0;
    next.outlineColor = color;
    next.outlineWidth = width;
    setStyle(next);
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    LabelStyle next = style_;
    next.shadow = true;
    next.shadowColor = color;
    next.shadowOffset = offset;
    setStyle(next);
}

void Label::disableEffects() {
    LabelStyle next = style_;
    next.bold = next.outline = next.shadow = false;
    setStyle(next);
}

// The scale is stored so that atlasSlot() renders at the one measured here; a later change of
// display scale takes effect at the next relayout. Without the slot reset, draw() would go on
// showing the old text.
void Label::relayout() {
    renderScale_ = DisplayScale::current();
    RenderedText measured = TextRenderer::measure(text_, style_, renderScale_);
    lineCount_ = static_cast<int>(measured.lines.size());
    slot_.reset();
    laidOut_ = true;
    setContentSize(measured.contentSize);
}

// The label owns the slot, so the pointer is good only until the next relayout. It is null before
// the first layout.
const TextureAtlas::Slot* Label::atlasSlot() const {
    if (!slot_ && laidOut_)
        slot_ = TextureAtlas::labels().insert(TextRenderer::render(text_, style_, renderScale_).image);
    return slot_.get();
}

void Label::draw(Renderer& renderer, const Affine& nodeToWorld) {
    atlasSlot();
    if (!slot_ || slot_->width() == 0 || slot_->height() == 0) return;
    Color3B tint = displayedColor();
    Color4B color{tint.r, tint.g, tint.b, displayedOpacity()};
    Size size = contentSize();
    // The quad is sized by the measured layout, not by the slot's dimensions.
    Quad quad = Quad::make(Rect(0, 0, size.width, size.height), slot_->uv(), nodeToWorld, color);
    renderer.drawTriangles(slot_->texture().get(), BlendMode::Alpha, quad.vertices, Quad::kIndices);
}

}  // namespace engine
