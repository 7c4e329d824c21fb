#pragma once

#include <string>

#include "engine/render/Label.h"
#include "engine/render/LabelStyle.h"
#include "engine/ui/Control.h"

namespace engine::ui {

// A touchable picture with an optional title centred on it. The game gives one picture for every state
// (the pressed and disabled pictures are empty), or none at all.
//
// Size: an explicit setContentSize() holds (the picture is stretched, or nine-sliced when that is on);
// otherwise the button is as large as its picture, or as its title when it has no picture, and that is
// also its hit area. setColor() tints the whole button, title included. Turning touch off changes nothing
// on screen. Touch enabled by default.
class Button : public Control {
  public:
    static Button* create(const std::string& normalPicture = {}, const std::string& pressedPicture = {},
                          const std::string& disabledPicture = {});
    const char* kind() const override { return "Button"; }
    std::string describeText() const override { return title_; }
    std::string describePicture() const override { return normalPicture_; }

    void loadTextureNormal(const std::string& picture);
    void loadTexturePressed(const std::string& picture) { pressedPicture_ = picture; }
    void loadTextureDisabled(const std::string& picture) { disabledPicture_ = picture; }
    const std::string& normalPicture() const { return normalPicture_; }
    const std::string& pressedPicture() const { return pressedPicture_; }
    const std::string& disabledPicture() const { return disabledPicture_; }

    void setTitleText(const std::string& title);
    const std::string& titleText() const { return title_; }
    void setTitleFontName(const std::string& fontFile);
    const std::string& titleFontName() const { return titleStyle_.fontFile; }
    void setTitleFontSize(float size);
    float titleFontSize() const { return titleStyle_.fontSize; }
    void setTitleColor(Color3B color);
    Color3B titleColor() const { return {titleStyle_.color.r, titleStyle_.color.g, titleStyle_.color.b}; }
    void setTitleAlignment(TextAlignment horizontal, VerticalAlignment vertical = VerticalAlignment::Center);
    TextAlignment titleAlignment() const { return titleStyle_.alignment; }
    // The title's own size, zero when there is none.
    Size titleSize() const;

    bool isScale9Enabled() const { return scale9_; }
    void setScale9Enabled(bool enabled);
    void setContentSize(Size size) override;
    // Back to the picture's (or title's) size.
    void setSizeFollowsContent();
    bool sizeFollowsContent() const { return !explicitSize_; }

  protected:
    Button();

  private:
    void refreshPicture();
    void refreshTitle();
    void refreshSize();
    void centreTitle();

    std::string normalPicture_;
    std::string pressedPicture_;
    std::string disabledPicture_;
    std::string title_;
    LabelStyle titleStyle_;
    bool scale9_ = false;
    bool explicitSize_ = false;
    Node* pictureNode_ = nullptr;
    Label* titleNode_ = nullptr;
};

}  // namespace engine::ui
