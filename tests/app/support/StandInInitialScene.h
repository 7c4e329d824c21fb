#pragma once

#include "engine/core/Scene.h"

// Takes the menu scene's place after the splash in tests, until the menu exists: an empty scene that says
// what it is.
class StandInInitialScene : public engine::Scene {
  public:
    static engine::Scene* createScene();
    const char* kind() const override { return "StandInInitialScene"; }

  protected:
    StandInInitialScene() = default;
};
