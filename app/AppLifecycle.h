#pragma once

#include "engine/platform/Application.h"

// The application object: one for the process, made by the start-up hook. It starts the game (kits, the
// view, the first-start notification, the frame interval and screen settings, the splash scene) and
// answers going to the background and coming back.
//
// It reaches the stage through engine::Stage::current() and the services through engine::Services, so a
// test can drive it on a headless stage with services of its own.
class AppLifecycle : public engine::Application {
  public:
    static constexpr const char* kViewTitle = "Pawnloom";
    static constexpr const char* kFirstStartMessage = "Congratulation! You win 10,000 coins.";
    static constexpr int kFirstStartNumber = 5;
    static constexpr int kFirstStartRepeat = 1;
    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 320;
    // Pictures are made for the 1024 x 768 reference screen; the smaller of its two ratios to the
    // design resolution is the content scale on every screen.
    static constexpr float kReferenceWidth = 1024;
    static constexpr float kReferenceHeight = 768;
    static float contentScale();

    AppLifecycle();
    ~AppLifecycle() override;

    engine::GlAttributes glContextAttributes() const override;
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

  private:
    void nameTheView();
    void notifyOnFirstStart();
    void applyScreenSettings();
    void signOutOfOnlineRoom();
};
