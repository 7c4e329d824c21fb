/*
 * Scrolls content by moving one inner container behind a clipped view. Scroll position is not
 * stored: it is worked out from the container's position as a distance right and down from the
 * content's top left corner, and scrollTo() clamps that distance before writing it back. Touches
 * on the view itself, and those passed in with another widget as sender, meet in interceptTouch(),
 * which follows one finger from Began to Ended or Canceled and hands it to the tracking hooks. The
 * scroll bars are derived from the same distances at each draw.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Renderer.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Quad.h"

namespace engine::ui {

ScrollView* ScrollView::create() {
    return track(new ScrollView());
}

ScrollView::ScrollView() {
    inner_ = Layout::create();
    // The base version is named on purpose: this class's own addChild() forwards to inner_, so it
    // would add the container to itself.
    Layout::addChild(inner_);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int zOrder) {
    inner_->addChild(child, zOrder);
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    inner_->addChild(child, zOrder, tag);
}

void ScrollView::setContentSize(Size size) {
    // Read before the resize, because the view's height is part of the distance formula. The
    // nested setInnerContainerSize() measures against the new height, so the last scrollTo() is
    // what restores the old position.
    Vec2 distance = scrolledDistance();
    Layout::setContentSize(size);
    setInnerContainerSize(inner_->contentSize());
    scrollTo(distance);
}

void ScrollView::setInnerContainerSize(Size size) {
    Vec2 distance = scrolledDistance();
    Size view = contentSize();
    // The container is never smaller than the view in either direction.
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    scrollTo(distance);
}

Vec2 ScrollView::maxScrollDistance() const {
    Size view = contentSize();
    Size inner = inner_->contentSize();
    return {std::max(0.f, inner.width - view.width), std::max(0.f, inner.height - view.height)};
}

Vec2 ScrollView::scrolledDistance() const {
    // The container's top edge sits above the view's by the distance scrolled down.
    Vec2 origin = inner_->position();
    float fromTop = contentSize().height - inner_->contentSize().height - origin.y;
    return {-origin.x, -fromTop};
}

Vec2 ScrollView::clampedDistance(Vec2 distance) const {
    Vec2 most = maxScrollDistance();
    return {std::clamp(distance.x, 0.f, most.x), std::clamp(distance.y, 0.f, most.y)};
}

void ScrollView::scrollTo(Vec2 distanceFromTopLeft) {
    Vec2 d = clampedDistance(distanceFromTopLeft);
    // With y pointing up, a view 100 high over content 300 high puts the container at -200 when
    // unscrolled and at -150 when scrolled down by 50; scrolledDistance() inverts this.
    float y = contentSize().height - inner_->contentSize().height + d.y;
    inner_->setPosition(-d.x, y);
}

float ScrollView::dragLength(Vec2 movement) const {
    switch (direction_) {
        case ScrollDirection::Vertical:
            // Sideways movement does not count here: a move of (40, 3) has length 3 in a vertical
            // view.
            return std::abs(movement.y);
        case ScrollDirection::Horizontal:
            return std::abs(movement.x);
        case ScrollDirection::Both:
            break;
    }
    return movement.length();
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    // The base handler may end in this view's destruction, so the weak reference is checked before
    // any member is used again. The other touch handlers do the same.
    WeakRef<ScrollView> self(this);
    Layout::onTouchBegan(touch);
    if (self) interceptTouch(TouchPhase::Began, touch, this);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    WeakRef<ScrollView> self(this);
    Layout::onTouchMoved(touch);
    if (self) interceptTouch(TouchPhase::Moved, touch, this);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    WeakRef<ScrollView> self(this);
    Layout::onTouchEnded(touch);
    if (self) interceptTouch(TouchPhase::Ended, touch, this);
}

void ScrollView::onTouchCanceled(const Touch& touch) {
    WeakRef<ScrollView> self(this);
    Layout::onTouchCanceled(touch);
    if (self) interceptTouch(TouchPhase::Canceled, touch, this);
}

void ScrollView::interceptTouch(TouchPhase phase, const Touch& touch, Widget* sender) {
    if (phase == TouchPhase::Began) {
        // A second finger does not take over the one already scrolling.
        if (trackedTouch_) return;
        trackedTouch_ = touch.id;
        touchStart_ = touch.location;
        distanceAtStart_ = scrolledDistance();
        dragging_ = false;
        trackingBegan(touch, sender);
        return;
    }
    if (!trackedTouch_ || *trackedTouch_ != touch.id) return;
    if (phase == TouchPhase::Moved) {
        trackingMoved(touch, sender);
        return;
    }
    trackedTouch_.reset();
    trackingEnded(touch, sender, phase == TouchPhase::Ended);
    // Cleared only after trackingEnded(), so that an override still runs with the drag state of
    // the finished touch.
    dragging_ = false;
}

bool ScrollView::onMouseWheel(Vec2, Vec2 notches) {
    const Vec2 most = maxScrollDistance();
    // A sideways list under an ordinary wheel, which turns only up and down.
    if (!scrollsVertically() && notches.x == 0) notches.x = -notches.y;
    const bool vertical = scrollsVertically() && notches.y != 0 && most.y > 0;
    const bool horizontal = scrollsHorizontally() && notches.x != 0 && most.x > 0;
    // False means there is no room to scroll along the turned axis. At either end of scrollable
    // content the result is still true, though clamping leaves the position unchanged.
    if (!vertical && !horizontal) return false;
    // Turned up (away from the player), the wheel brings the top of the content into view.
    Vec2 distance = scrolledDistance();
    if (vertical) distance.y -= notches.y * kWheelStep;
    if (horizontal) distance.x += notches.x * kWheelStep;
    scrollTo(distance);
    return true;
}

void ScrollView::trackingBegan(const Touch&, Widget*) {}

void ScrollView::trackingMoved(const Touch& touch, Widget* sender) {
    Vec2 movement = touch.location - touchStart_;
    if (!dragging_ && dragLength(movement) > kDragThreshold) {
        dragging_ = true;
        auto* control = dynamic_cast<Control*>(sender);
        // The pressed child loses its press once the touch becomes a drag, so letting go does not
        // count as a press on it.
        if (control && control != this) control->cancelPress();
    }
    if (!dragging_) return;
    // Content follows the finger: up on screen scrolls down the content.
    Vec2 distance = distanceAtStart_;
    if (scrollsVertically()) distance.y += movement.y;
    if (scrollsHorizontally()) distance.x -= movement.x;
    scrollTo(distance);
}

void ScrollView::trackingEnded(const Touch&, Widget*, bool) {}

std::optional<Rect> ScrollView::verticalScrollBarRect() const {
    Size view = contentSize();
    float most = maxScrollDistance().y;
    if (!scrollBarEnabled_ || !scrollsVertically() || most <= 0) return std::nullopt;
    float track = std::max(0.f, view.height - 2 * scrollBarOffset_.y);
    float length = std::max(scrollBarWidth_, track * view.height / inner_->contentSize().height);
    length = std::min(length, track);
    // For a view 200 high, content 400 high and an offset of 10, the track is 180 and the bar 90;
    // scrolled 100 of 200, its top is at 145. The early return above keeps the division by `most`
    // away from zero.
    float top = view.height - scrollBarOffset_.y - (track - length) * (scrolledDistance().y / most);
    return Rect{view.width - scrollBarOffset_.x - scrollBarWidth_, top - length, scrollBarWidth_, length};
}

std::optional<Rect> ScrollView::horizontalScrollBarRect() const {
    Size view = contentSize();
    float most = maxScrollDistance().x;
    if (!scrollBarEnabled_ || !scrollsHorizontally() || most <= 0) return std::nullopt;
    float track = std::max(0.f, view.width - 2 * scrollBarOffset_.x);
    float length = std::max(scrollBarWidth_, track * view.width / inner_->contentSize().width);
    length = std::min(length, track);
    float left = scrollBarOffset_.x + (track - length) * (scrolledDistance().x / most);
    return Rect{left, scrollBarOffset_.y, length, scrollBarWidth_};
}

void ScrollView::drawOverlay(Renderer& renderer, const Affine& nodeToWorld) {
    if (auto bar = verticalScrollBarRect()) drawBar(renderer, nodeToWorld, *bar);
    if (auto bar = horizontalScrollBarRect()) drawBar(renderer, nodeToWorld, *bar);
}

void ScrollView::drawBar(Renderer& renderer, const Affine& nodeToWorld, Rect bar) const {
    Color4B color{scrollBarColor_.r, scrollBarColor_.g, scrollBarColor_.b, displayedOpacity()};
    Quad quad = Quad::make(bar, {}, nodeToWorld, color);
    renderer.drawTriangles(nullptr, BlendMode::Alpha, quad.vertices, Quad::kIndices);
}

}  // namespace engine::ui
