/*
 * Tracks one press per widget through the id of the touch that began it. Began, Ended and Canceled
 * run the widget's hook, then emit the phase, then show the touch to intercepting ancestors; Moved
 * goes to the ancestors first. A WeakRef to the widget is tested between these steps, because a
 * hook, handler or ancestor may destroy it.
 */
#include "engine/ui/Control.h"

#include "engine/core/WeakRef.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchInterceptor.h"

namespace engine::ui {

void Control::setLayoutParameter(const LayoutParameter& parameter) {
    layoutParameter_ = parameter;
    if (auto* layout = dynamic_cast<Layout*>(parent())) layout->doLayout();
}

void Control::cancelPress() {
    // Without a press nothing is reported, so a second call is harmless. Clearing the id before
    // the hook makes later phases of this touch fail isOwnTouch(), leaving them only forwarded.
    if (!pressedTouch_) return;
    pressedTouch_.reset();
    pressCanceled();
    emitTouchEvent(TouchPhase::Canceled);
}

bool Control::onTouchBegan(const Touch& touch) {
    pressedTouch_ = touch.id;
    WeakRef<Control> self(this);
    pressBegan(touch);
    if (self && isPressed()) emitTouchEvent(TouchPhase::Began);
    if (self) forward(TouchPhase::Began, touch);
    return true;
}

void Control::onTouchMoved(const Touch& touch) {
    WeakRef<Control> self(this);
    // The container sees the move first: it may take the touch over as a drag.
    forward(TouchPhase::Moved, touch);
    if (!self || !isOwnTouch(touch)) return;
    pressMoved(touch);
    if (self && isPressed()) emitTouchEvent(TouchPhase::Moved);
}

void Control::onTouchEnded(const Touch& touch) {
    WeakRef<Control> self(this);
    if (isOwnTouch(touch)) {
        pressedTouch_.reset();
        pressEnded(touch);
        if (self) emitTouchEvent(TouchPhase::Ended);
    }
    if (self) forward(TouchPhase::Ended, touch);
}

void Control::onTouchCanceled(const Touch& touch) {
    WeakRef<Control> self(this);
    if (isOwnTouch(touch)) {
        pressedTouch_.reset();
        pressCanceled();
        if (self) emitTouchEvent(TouchPhase::Canceled);
    }
    if (self) forward(TouchPhase::Canceled, touch);
}

void Control::forward(TouchPhase phase, const Touch& touch) {
    if (forwardsTouches()) TouchInterceptor::forwardToAncestors(phase, touch, this);
}

}  // namespace engine::ui
