/*
 * Shows a picture through a single child node, which is thrown away and rebuilt whenever the
 * picture or the nine-slice flag changes, while a resize only stretches the existing child.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Visuals.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& picture) {
    auto* view = track(new ImageView());
    view->loadTexture(picture);
    return view;
}

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void ImageView::loadTexture(const std::string& picture) {
    picture_ = picture;
    // Calls the base version, since the override would set explicitSize_ and stop the size
    // following later pictures. It must precede refreshPicture(), which builds the node at
    // contentSize().
    if (!explicitSize_) Control::setContentSize(picture.empty() ? Size{} : Visuals::pictureSize(picture));
    refreshPicture();
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    refreshPicture();
}

void ImageView::setContentSize(Size size) {
    explicitSize_ = true;
    Control::setContentSize(size);
    if (pictureNode_) pictureNode_->setContentSize(size);
}

void ImageView::refreshPicture() {
    if (pictureNode_) {
        removeChild(pictureNode_);
        pictureNode_ = nullptr;
    }
    if (picture_.empty()) return;
    pictureNode_ = Visuals::makePicture(picture_, contentSize(), scale9_);
    if (pictureNode_) addChild(pictureNode_, Visuals::kBackgroundZ);
}

}  // namespace engine::ui
