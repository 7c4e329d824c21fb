/*
 * Builds a two-state control from pictures and captions and switches between them by visibility.
 * create() stores the names first and then calls buildVisuals(), which reads them, makes the child
 * nodes once and ends in refreshState(). Later changes go through setOn(), which re-runs
 * refreshState(); a finished press does the same and then reports.
 */
#include "engine/ui/Switch.h"

#include "engine/ui/Visuals.h"

namespace engine::ui {

Switch* Switch::create(const std::string& maskPicture, const std::string& onPicture,
                       const std::string& offPicture, const std::string& thumbPicture,
                       const std::string& onText, const std::string& offText) {
    auto* control = track(new Switch());
    control->maskPicture_ = maskPicture;
    control->onPicture_ = onPicture;
    control->offPicture_ = offPicture;
    control->thumbPicture_ = thumbPicture;
    control->onText_ = onText;
    control->offText_ = offText;
    control->buildVisuals();
    return control;
}

Switch::Switch() {
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void Switch::setOn(bool on) {
    on_ = on;
    refreshState();
}

void Switch::pressEnded(const Touch&) {
    setOn(!on_);
    // Called through a copy, so a handler that replaces the callback or destroys the switch does
    // not destroy the function while it runs. The flip comes first, so the handler sees the new
    // state.
    auto callback = valueChanged_;
    if (callback) callback(this);
}

void Switch::buildVisuals() {
    // The mask gives the switch its size; the state pictures fill it.
    Size size = Visuals::pictureSize(maskPicture_);
    // Without a usable mask picture, the on picture sets the size.
    if (size.width <= 0 || size.height <= 0) size = Visuals::pictureSize(onPicture_);
    setContentSize(size);
    onNode_ = Visuals::makePicture(onPicture_, size, false);
    offNode_ = Visuals::makePicture(offPicture_, size, false);
    for (Node* node : {onNode_, offNode_}) {
        if (node) addChild(node, Visuals::kBackgroundZ);
    }
    thumbNode_ = Visuals::makePicture(thumbPicture_, Visuals::pictureSize(thumbPicture_), false);
    if (thumbNode_) addChild(thumbNode_, Visuals::kForegroundZ);
    LabelStyle captionStyle;
    captionStyle.alignment = TextAlignment::Center;
    if (!onText_.empty()) onTextNode_ = Visuals::makeText(onText_, captionStyle);
    if (!offText_.empty()) offTextNode_ = Visuals::makeText(offText_, captionStyle);
    for (Node* node : {onTextNode_, offTextNode_}) {
        if (!node) continue;
        node->setPosition(size.width / 2, size.height / 2);
        addChild(node, Visuals::kForegroundZ);
    }
    refreshState();
}

void Switch::refreshState() {
    if (onNode_) onNode_->setVisible(on_);
    if (offNode_) offNode_->setVisible(!on_);
    if (onTextNode_) onTextNode_->setVisible(on_);
    if (offTextNode_) offTextNode_->setVisible(!on_);
    if (!thumbNode_) return;
    // The thumb rests at the end the state points to: right for on, left for off.
    Size size = contentSize();
    Size thumb = thumbNode_->contentSize();
    // A 40-wide thumb on a 100-wide switch sits at x 60 when on and 0 when off.
    float x = on_ ? size.width - thumb.width : 0;
    thumbNode_->setPosition(x, (size.height - thumb.height) / 2);
}

}  // namespace engine::ui
