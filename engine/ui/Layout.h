#pragma once

#include <string>

#include "engine/ui/Control.h"

namespace engine::ui {

enum class LayoutType { Absolute, Vertical, Horizontal };
enum class BackgroundType { None, Solid, Picture };

// A container of widgets. Absolute leaves children where they were put; Vertical stacks them from the top
// down and Horizontal from the left, each by its layout parameter (gravity across the flow, margins
// around it). Other nodes in a linear layout (sprites, labels) keep their positions.
//
// The background is nothing, a solid colour with its own opacity, or a picture stretched over the
// layout. With clipping on, neither drawing nor touches reach the children outside the layout's box.
// Touch is off by default; turned on, the layout swallows every touch inside it.
class Layout : public Control {
  public:
    static Layout* create();
    const char* kind() const override { return "Layout"; }
    std::string describePicture() const override { return backgroundPicture_; }

    // Adding a child to a linear layout places it at once.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);

    LayoutType layoutType() const { return type_; }
    void setLayoutType(LayoutType type);
    void setContentSize(Size size) override;
    // Places the widgets of a linear layout again; drawing does it each frame, so size changes follow.
    void doLayout();

    BackgroundType backgroundType() const { return backgroundType_; }
    void setBackgroundType(BackgroundType type);
    Color3B backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color3B color) { backgroundColor_ = color; }
    uint8_t backgroundOpacity() const { return backgroundOpacity_; }
    void setBackgroundOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    // Also switches the background to the picture; an empty name goes back to no background.
    void setBackgroundPicture(const std::string& picture);
    const std::string& backgroundPicture() const { return backgroundPicture_; }

    bool isClippingEnabled() const { return clipping_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    // The world box the children are clipped to.
    Rect clippingRect() const { return worldBoundingBox(); }

    bool passesTouchesToChildren(Vec2 worldPoint) const override;
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

  protected:
    Layout();
    // Drawn over the children, inside the clip.
    virtual void drawOverlay(Renderer& renderer, const Affine& nodeToWorld) {
        (void)renderer;
        (void)nodeToWorld;
    }
    // The children a linear layout arranges, in their draw order.
    virtual void arrangeVertically();
    virtual void arrangeHorizontally();

  private:
    void refreshBackgroundPicture();
    void drawSolidBackground(Renderer& renderer, const Affine& nodeToWorld) const;
    void drawClipMask(Renderer& renderer, const Affine& nodeToWorld) const;

    LayoutType type_ = LayoutType::Absolute;
    BackgroundType backgroundType_ = BackgroundType::None;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    std::string backgroundPicture_;
    Node* backgroundNode_ = nullptr;
    bool clipping_ = false;
};

}  // namespace engine::ui
