/*
 * Keeps a string and a style, and mirrors them in one child label that gives the widget its size.
 * Each setter stores its value and calls refresh(), which creates the label or updates it.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Visuals.h"

namespace engine::ui {

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* widget = track(new Text());
    widget->text_ = text;
    widget->style_.fontFile = fontFile;
    widget->style_.fontSize = fontSize > 0 ? fontSize : 1;
    widget->refresh();
    return widget;
}

Text::Text() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void Text::setString(const std::string& text) {
    text_ = text;
    refresh();
}

void Text::setFontName(const std::string& fontFile) {
    style_.fontFile = fontFile;
    refresh();
}

void Text::setFontSize(float size) {
    style_.fontSize = size > 0 ? size : 1;
    refresh();
}

void Text::setTextColor(Color4B color) {
    style_.color = color;
    refresh();
}

void Text::setTextAlignment(TextAlignment horizontal, VerticalAlignment vertical) {
    style_.alignment = horizontal;
    style_.verticalAlignment = vertical;
    refresh();
}

void Text::setTextAreaSize(Size size) {
    style_.width = size.width;
    style_.height = size.height;
    refresh();
}

void Text::refresh() {
    // If no label could be made, the widget has size zero and the next refresh() tries again.
    if (!textNode_) {
        textNode_ = Visuals::makeText(text_, style_);
        if (textNode_) addChild(textNode_, Visuals::kForegroundZ);
    } else {
        Visuals::updateText(textNode_, text_, style_);
    }
    Size size = textNode_ ? textNode_->contentSize() : Size{};
    // The size follows the label, so a size set from outside lasts only until the next refresh().
    // An 80 by 20 label is placed at 40, 10.
    setContentSize(size);
    if (textNode_) textNode_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine::ui
