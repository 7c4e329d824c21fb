#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A picture cut in nine by its cap insets: the corners keep their size, the edges stretch one way and the
// centre both ways to fill the preferred size.
class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create(const std::string& fileName, Rect capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, Rect capInsets = {});

    const char* kind() const override { return "Scale9Sprite"; }
    std::string describePicture() const override { return pictureName_; }

    bool setTexture(const std::string& fileName);
    bool setSpriteFrame(const std::string& frameName);
    // In points of the picture: the centre part; an empty rect means the middle third each way.
    Rect capInsets() const { return capInsets_; }
    void setCapInsets(Rect insets) { capInsets_ = insets; }
    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }
    Size originalSize() const;

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    Scale9Sprite() = default;

  private:
    void show(const SpriteFrame& frame, const std::string& name);

    SpriteFrame frame_;
    std::string pictureName_;
    Rect capInsets_;
};

}  // namespace engine
