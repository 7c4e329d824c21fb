#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A picture from a file or from a sheet's named frame. Its content size is the picture's size in points
// (pixels / content scale), known as soon as it is made, with or without a GL context. Tinted and faded by
// its displayed colour and opacity.
class Sprite : public Node {
  public:
    // A sprite with no picture yet.
    static Sprite* create();
    // A missing picture logs and gives a sprite that shows nothing, so a lost file never crashes a screen.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // `name` is what describePicture() reports (a URL for a downloaded picture).
    static Sprite* createWithTexture(std::shared_ptr<Texture> texture, const std::string& name = {});

    const char* kind() const override { return "Sprite"; }
    std::string describePicture() const override { return pictureName_; }

    // Swap the picture; false (and the old picture kept) when the new one cannot be found.
    bool setTexture(const std::string& fileName);
    void setTexture(std::shared_ptr<Texture> texture, const std::string& name = {});
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(const SpriteFrame& frame, const std::string& name);
    void setDisplayFrameName(const std::string& frameName) override { setSpriteFrame(frameName); }
    std::string displayFrameName() const override { return fromFrame_ ? pictureName_ : std::string(); }
    void setDisplayPicture(const std::string& fileName) override { setTexture(fileName); }

    bool hasPicture() const { return frame_.texture != nullptr; }
    const SpriteFrame& spriteFrame() const { return frame_; }
    const std::shared_ptr<Texture>& texture() const { return frame_.texture; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    Sprite() = default;

  private:
    SpriteFrame frame_;
    std::string pictureName_;
    bool fromFrame_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
