/*
 * Builds a button from up to two child nodes, a picture behind and a title in front, both made by
 * Visuals. Setters store their value and then call a refresh method that rebuilds or updates the
 * child. explicitSize_ decides where the size comes from: setContentSize turns it on and the given
 * size holds, otherwise refreshSize follows the picture, or the title when the picture has no
 * size. Both paths end in centreTitle.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Visuals.h"

namespace engine::ui {

Button* Button::create(const std::string& normalPicture, const std::string& pressedPicture,
                       const std::string& disabledPicture) {
    auto* button = track(new Button());
    button->pressedPicture_ = pressedPicture;
    button->disabledPicture_ = disabledPicture;
    button->loadTextureNormal(normalPicture);
    return button;
}

Button::Button() {
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    titleStyle_.verticalAlignment = VerticalAlignment::Center;
    titleStyle_.alignment = TextAlignment::Center;
}

void Button::loadTextureNormal(const std::string& picture) {
    normalPicture_ = picture;
    refreshPicture();
    refreshSize();
}

void Button::setTitleText(const std::string& title) {
    title_ = title;
    refreshTitle();
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleStyle_.fontFile = fontFile;
    refreshTitle();
}

void Button::setTitleFontSize(float size) {
    // Zero and negative sizes become 1.
    titleStyle_.fontSize = size > 0 ? size : 1;
    refreshTitle();
}

void Button::setTitleColor(Color3B color) {
    titleStyle_.color = {color.r, color.g, color.b, 255};
    refreshTitle();
}

void Button::setTitleAlignment(TextAlignment horizontal, VerticalAlignment vertical) {
    titleStyle_.alignment = horizontal;
    titleStyle_.verticalAlignment = vertical;
    refreshTitle();
}

Size Button::titleSize() const {
    return titleNode_ ? titleNode_->contentSize() : Size{};
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    refreshPicture();
}

void Button::setContentSize(Size size) {
    explicitSize_ = true;
    Control::setContentSize(size);
    if (pictureNode_) pictureNode_->setContentSize(size);
    centreTitle();
}

void Button::setSizeFollowsContent() {
    // The flag must be off before refreshSize runs, which leaves the size alone while it is on.
    explicitSize_ = false;
    refreshSize();
}

void Button::refreshPicture() {
    // The old node goes first, so pictureNode_ stays null when there is no picture or none can be
    // made.
    if (pictureNode_) {
        removeChild(pictureNode_);
        pictureNode_ = nullptr;
    }
    if (normalPicture_.empty()) return;
    // An explicit size survives a change of picture; otherwise the new picture starts at its own
    // size.
    Size size = explicitSize_ ? contentSize() : Visuals::pictureSize(normalPicture_);
    pictureNode_ = Visuals::makePicture(normalPicture_, size, scale9_);
    if (pictureNode_) addChild(pictureNode_, Visuals::kBackgroundZ);
}

void Button::refreshTitle() {
    if (title_.empty()) {
        if (titleNode_) removeChild(titleNode_);
        titleNode_ = nullptr;
    } else if (titleNode_) {
        Visuals::updateText(titleNode_, title_, titleStyle_);
    } else {
        titleNode_ = Visuals::makeText(title_, titleStyle_);
        if (titleNode_) addChild(titleNode_, Visuals::kForegroundZ);
    }
    // Without a picture the title sets the button's size, so a title change has to measure again.
    refreshSize();
}

void Button::refreshSize() {
    if (!explicitSize_) {
        Size picture = normalPicture_.empty() ? Size{} : Visuals::pictureSize(normalPicture_);
        bool hasPicture = picture.width > 0 && picture.height > 0;
        // The base method is called directly, because the button's own setContentSize would turn
        // explicitSize_ on and stop the size from following the content.
        Control::setContentSize(hasPicture ? picture : titleSize());
        if (pictureNode_) pictureNode_->setContentSize(contentSize());
    }
    centreTitle();
}

void Button::centreTitle() {
    if (!titleNode_) return;
    Size size = contentSize();
    titleNode_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine::ui
