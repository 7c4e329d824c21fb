#pragma once

#include "engine/render/DisplayScale.h"

// The screen the platform would tell the render layer: RATIO screen pixels per picture pixel at natural
// size, for as long as it lives.
class ScreenScale {
  public:
    explicit ScreenScale(float ratio) { set(ratio); }
    ~ScreenScale() { engine::DisplayScale::forgetScreen(); }
    ScreenScale(const ScreenScale&) = delete;
    ScreenScale& operator=(const ScreenScale&) = delete;
    void set(float ratio) { engine::DisplayScale::setScreen({480 * ratio, 800}, {480, 320}, 1); }
};
