#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/LayerColor.h"

// The spinner over the whole online match while it waits for the opponent's move. It takes every touch,
// an alert's OK included, until one of its removers (a toast, the turn indicator, the quit dialog, the
// winner panel, the move watch) takes it away.
class WaitingIndicator : public engine::LayerColor {
  public:
    static constexpr int kTag = 8006;
    static constexpr int kZOrder = 12;
    static constexpr int kFrames = 12;
    static constexpr float kFrameSeconds = 0.1f;

    // Shows the indicator on SCENE. One is enough: while one is up it is kept, since every remover takes
    // away only one and a second would hold the screen for good.
    static WaitingIndicator* LoadActivityIndicator(engine::Node* scene, engine::Size visibleSize);
    static void removeFrom(engine::Node* scene);

    const char* kind() const override { return "WaitingIndicator"; }

  protected:
    WaitingIndicator() = default;
};
