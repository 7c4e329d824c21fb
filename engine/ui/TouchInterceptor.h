#pragma once

#include "engine/core/Touch.h"

namespace engine {
class Widget;
}

namespace engine::ui {

// A container that watches the touches its descendants take (a scroll view: a drag that starts on a
// button inside it still scrolls, and a list view learns which item was touched).
class TouchInterceptor {
  public:
    virtual ~TouchInterceptor() = default;
    virtual void interceptTouch(TouchPhase phase, const Touch& touch, Widget* sender) = 0;

    // Hands the phase to every intercepting ancestor of `sender`, nearest first.
    static void forwardToAncestors(TouchPhase phase, const Touch& touch, Widget* sender);
};

}  // namespace engine::ui
