/*
 * Forwards touch phases from the stage to one replaceable callback and hit-tests against the world
 * bounding box; a Began is accepted even with no callback set, so the widget then owns that touch
 * until Ended or Canceled.
 */
#include "engine/core/Widget.h"

namespace engine {

Widget* Widget::create() {
    return track(new Widget());
}

Widget::Widget() = default;

bool Widget::hitTest(Vec2 worldPoint) const {
    return worldBoundingBox().contains(worldPoint);
}

bool Widget::onTouchBegan(const Touch&) {
    emitTouchEvent(TouchPhase::Began);
    return true;
}

void Widget::onTouchMoved(const Touch&) {
    emitTouchEvent(TouchPhase::Moved);
}

void Widget::onTouchEnded(const Touch&) {
    emitTouchEvent(TouchPhase::Ended);
}

void Widget::onTouchCanceled(const Touch&) {
    emitTouchEvent(TouchPhase::Canceled);
}

void Widget::emitTouchEvent(TouchPhase phase) {
    // A copy: the callback may replace itself or end the widget.
    auto callback = callback_;
    if (callback) callback(this, phase);
}

}  // namespace engine
