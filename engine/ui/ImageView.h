#pragma once

#include <string>

#include "engine/ui/Control.h"

namespace engine::ui {

// A picture as a widget. As large as its picture unless given a size (stretched, or nine-sliced when that
// is on). Touch is off by default.
class ImageView : public Control {
  public:
    static ImageView* create(const std::string& picture = {});
    const char* kind() const override { return "ImageView"; }
    std::string describePicture() const override { return picture_; }

    void loadTexture(const std::string& picture);
    const std::string& picture() const { return picture_; }
    bool isScale9Enabled() const { return scale9_; }
    void setScale9Enabled(bool enabled);
    void setContentSize(Size size) override;

  protected:
    ImageView();

  private:
    void refreshPicture();

    std::string picture_;
    bool scale9_ = false;
    bool explicitSize_ = false;
    Node* pictureNode_ = nullptr;
};

}  // namespace engine::ui
