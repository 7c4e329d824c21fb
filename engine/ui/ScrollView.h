#pragma once

#include <optional>

#include "engine/ui/Layout.h"
#include "engine/ui/TouchInterceptor.h"

namespace engine::ui {

enum class ScrollDirection { Vertical, Horizontal, Both };

// A window onto an inner container that may be larger than the view. A finger that moves more than
// kDragThreshold points along the scroll direction, starting on the view or on any widget inside it, drags
// the content with it (clamped to the container's edges, no inertia); the widget that had the touch gets
// Canceled and ignores the rest of it. A vertical view starts showing the top of its container.
//
// Children added with addChild go into the inner container. Clipping is on by default.
//
// The mouse wheel scrolls it too, kWheelStep points a notch (a mouse's wheel over a list of rows: about
// three of them); a vertical wheel scrolls a view that only scrolls sideways.
class ScrollView : public Layout, public TouchInterceptor {
  public:
    static constexpr float kDragThreshold = 8;
    static constexpr float kWheelStep = 100;

    static ScrollView* create();
    const char* kind() const override { return "ScrollView"; }

    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);

    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    Layout* innerContainer() const { return inner_; }
    // Never smaller than the view; the top (or left) edge stays where it was shown.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const { return inner_->contentSize(); }
    void setContentSize(Size size) override;

    // How far the content is scrolled from its top (vertical) and from its left (horizontal), in points.
    Vec2 scrolledDistance() const;
    // The largest distances scrolledDistance() can report.
    Vec2 maxScrollDistance() const;
    void scrollTo(Vec2 distanceFromTopLeft);
    void jumpToTop() { scrollTo({scrolledDistance().x, 0}); }
    void jumpToBottom() { scrollTo({scrolledDistance().x, maxScrollDistance().y}); }
    bool isDragging() const { return dragging_; }

    // The scroll bar: drawn over the content while the content is larger than the view, `width` thick,
    // `offsetFromCorner` points from the right and bottom edges (vertical bar) or bottom and left
    // (horizontal).
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    float scrollBarWidth() const { return scrollBarWidth_; }
    void setScrollBarWidth(float width) { scrollBarWidth_ = width > 0 ? width : 1; }
    Color3B scrollBarColor() const { return scrollBarColor_; }
    void setScrollBarColor(Color3B color) { scrollBarColor_ = color; }
    Vec2 scrollBarOffsetFromCorner() const { return scrollBarOffset_; }
    void setScrollBarOffsetFromCorner(Vec2 offset) { scrollBarOffset_ = offset; }
    // The vertical bar's box in the view's space; nothing when it is not shown.
    std::optional<Rect> verticalScrollBarRect() const;
    std::optional<Rect> horizontalScrollBarRect() const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCanceled(const Touch& touch) override;
    void interceptTouch(TouchPhase phase, const Touch& touch, Widget* sender) override;
    bool onMouseWheel(Vec2 point, Vec2 notches) override;

  protected:
    ScrollView();
    bool forwardsTouches() const override { return false; }
    void drawOverlay(Renderer& renderer, const Affine& nodeToWorld) override;

    // What a touch on the view or inside it does; a list view adds its selection.
    virtual void trackingBegan(const Touch& touch, Widget* sender);
    virtual void trackingMoved(const Touch& touch, Widget* sender);
    virtual void trackingEnded(const Touch& touch, Widget* sender, bool released);

    bool scrollsVertically() const { return direction_ != ScrollDirection::Horizontal; }
    bool scrollsHorizontally() const { return direction_ != ScrollDirection::Vertical; }

  private:
    float dragLength(Vec2 movement) const;
    Vec2 clampedDistance(Vec2 distance) const;
    void drawBar(Renderer& renderer, const Affine& nodeToWorld, Rect bar) const;

    Layout* inner_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    std::optional<int> trackedTouch_;
    Vec2 touchStart_;
    Vec2 distanceAtStart_;
    bool dragging_ = false;

    bool scrollBarEnabled_ = false;
    float scrollBarWidth_ = 4;
    Color3B scrollBarColor_{52, 65, 87};
    Vec2 scrollBarOffset_{5, 5};
};

}  // namespace engine::ui
