#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

// A node that takes touches. The stage hit-tests front to back (the reverse of draw order) among visible
// widgets whose ancestors are all visible and whose touch is enabled. The widget that accepts a touch's
// Began owns the touch until it ends: it gets Moved, then Ended when released inside its hit area and
// Canceled otherwise. A swallowing widget (the default) hides the touch from everything behind it.
class Widget : public Node {
  public:
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;

    static Widget* create();
    const char* kind() const override { return "Widget"; }

    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isSwallowingTouches() const { return swallowTouches_; }
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    void setTouchCallback(TouchCallback callback) { callback_ = std::move(callback); }

    // Inside the world bounding box by default.
    virtual bool hitTest(Vec2 worldPoint) const;

    // The stage's calls. The defaults pass the phase to the touch callback; Began accepts the touch.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCanceled(const Touch& touch);
    // A turn of the mouse wheel over the widget at POINT, NOTCHES (up and right positive; a fine wheel
    // gives fractions). True when the widget used it; by default it goes on to the widget's containers.
    virtual bool onMouseWheel(Vec2 point, Vec2 notches) {
        (void)point;
        (void)notches;
        return false;
    }

  protected:
    Widget();
    void emitTouchEvent(TouchPhase phase);

  private:
    TouchCallback callback_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
};

}  // namespace engine
