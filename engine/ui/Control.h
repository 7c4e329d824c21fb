#pragma once

#include <optional>

#include "engine/core/Widget.h"
#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

// The base of the UI widgets. It follows the press of the touch it owns, lets an intercepting container
// (a scroll view) watch that touch, and carries the child's parameters for linear layouts.
//
// A container that turns the touch into a drag calls cancelPress(): the widget reports Canceled at once
// and stays silent for the rest of that touch, while the container keeps receiving it.
class Control : public Widget {
  public:
    const char* kind() const override { return "Control"; }

    const LayoutParameter& layoutParameter() const { return layoutParameter_; }
    // Re-lays out the parent when it is a layout.
    void setLayoutParameter(const LayoutParameter& parameter);

    // True from an accepted Began until the touch ends or is cancelled.
    bool isPressed() const { return pressedTouch_.has_value(); }
    void cancelPress();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCanceled(const Touch& touch) override;

  protected:
    Control() = default;

    // Hooks for the widgets: the press began, a touch that stayed a press ended inside, the press was lost.
    virtual void pressBegan(const Touch& touch) { (void)touch; }
    virtual void pressMoved(const Touch& touch) { (void)touch; }
    virtual void pressEnded(const Touch& touch) { (void)touch; }
    virtual void pressCanceled() {}
    // Whether this widget's own touches are shown to intercepting ancestors; a scroll view handles its own.
    virtual bool forwardsTouches() const { return true; }

  private:
    bool isOwnTouch(const Touch& touch) const { return pressedTouch_ && *pressedTouch_ == touch.id; }
    void forward(TouchPhase phase, const Touch& touch);

    LayoutParameter layoutParameter_;
    std::optional<int> pressedTouch_;
};

}  // namespace engine::ui
