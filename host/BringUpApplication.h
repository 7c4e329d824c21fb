#pragma once

#include "engine/platform/Application.h"

namespace pawnloom_host {

// Stands in for the game while the game library is not part of the build, so that the host, its window
// and its control mode can be run and tested: one scene with a coloured panel (a tap plays the click
// sound) and the title with the version the host reports. It has no game in it.
class BringUpApplication : public engine::Application {
  public:
    static constexpr const char* kClickSound = "click2.mp3";

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};

}  // namespace pawnloom_host
