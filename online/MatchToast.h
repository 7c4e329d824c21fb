#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"

// A short red note across the middle of the online match that goes by itself: 0.7 s, or 2.0 s while the
// turn clock is paused, when there is more to read. Only one shows at a time: a toast asked for while
// another is up is built but never shown, so its caller may still move it without effect.
class MatchToast : public engine::LayerColor {
  public:
    static constexpr int kTag = 8001;
    static constexpr int kZOrder = 10;
    static constexpr float kHeight = 32;
    static constexpr float kSeconds = 0.7f;
    static constexpr float kPausedSeconds = 2.0f;

    // Removes the waiting indicator, then shows TEXT on SCENE unless a toast is already there.
    static MatchToast* renderToastLayout(engine::Node* scene, engine::Size visibleSize,
                                         const std::string& text, bool clockPaused);

    const char* kind() const override { return "MatchToast"; }
    engine::Label* toastLabel() const { return toastLabel_.get(); }
    // Whether this toast made it onto the screen.
    bool isShown() const { return parent() != nullptr; }

  protected:
    MatchToast() = default;

  private:
    engine::WeakRef<engine::Label> toastLabel_;
};
