#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/LayerColor.h"

// A dialog of the online match: it dims the whole visible screen, its own children standing above it.
class DimmedScreen : public engine::LayerColor {
  public:
    const char* kind() const override { return "DimmedScreen"; }

  protected:
    DimmedScreen() = default;
    // Covers the visible area and its origin from the lower-left corner, in the screen's dimming colour.
    void dimOver(engine::Size visibleSize, engine::Vec2 visibleOrigin);
};
