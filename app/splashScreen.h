#pragma once

#include "engine/core/Node.h"

namespace engine {
class Scene;
}

// The first scene: the splash picture stretched over the whole visible area for one second, then the
// menu scene in its place, without a transition.
class splashScreen : public engine::Node {
  public:
    static constexpr const char* kPicture = "splashScreen.png";
    static constexpr float kShowSeconds = 1.0f;

    // A new scene holding one new splash layer.
    static engine::Scene* createScene();
    static splashScreen* create();
    ~splashScreen() override = default;

    const char* kind() const override { return "splashScreen"; }

    void onEnter() override;
    virtual bool init();

    // Replaces the running scene with a new menu scene; the elapsed time is not used.
    void finishSplash(float elapsed);

  protected:
    splashScreen() = default;
};
