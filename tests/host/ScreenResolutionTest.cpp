// The render layer learns how large the screen shows a picture from the platform, at start and on a resize.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/DisplayScale.h"
#include "host/DesktopHost.h"
#include "tests/support/ScratchDir.h"

namespace {

// Sets the two values that the expected scale is worked out from: a design 480 points wide and
// 2.1333 picture pixels to a design point. A picture 1024 pixels wide therefore spans the whole
// design width.
class ScaledGame : public engine::Application {
  public:
    bool didFinishLaunching() override {
        engine::Stage& stage = engine::Platform::current().stage();
        stage.setDesignResolution({480, 320});
        stage.setContentScaleFactor(2.1333f);
        stage.runScene(engine::Scene::create());
        return true;
    }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
};

TEST(ScreenResolution, TheRenderLayerKnowsTheScreensPixelsPerPicturePixelFromLaunchToTheEnd) {
    ScratchDir data;
    host::HostOptions options;
    options.backend = host::HostOptions::Backend::Logic;
    options.control = true;
    options.dataDir = data.path();
    std::string error;
    {
        // The desktop lives in a block of its own so that it is gone before the last check, which
        // looks at the scale after the host has ended.
        auto desktop = host::DesktopHost::create(options, &error);
        ASSERT_TRUE(desktop) << error;
        ScaledGame game;
        ASSERT_TRUE(desktop->launch(game, &error)) << error;
        engine::Stage& stage = desktop->platform().stage();
        const float width = stage.frameSize().width;
        // Screen pixels per point divided by picture pixels per point. A frame 960 wide would give
        // 960 / 480 / 2.1333, about 0.94, and 1.88 once doubled.
        EXPECT_NEAR(engine::DisplayScale::screenPixelsPerPicturePixel(), width / 480 / 2.1333f, 1e-4);
        stage.setFrameSize({2 * width, 2 * stage.frameSize().height});  // the window made twice as large
        EXPECT_NEAR(engine::DisplayScale::screenPixelsPerPicturePixel(), 2 * width / 480 / 2.1333f, 1e-4);
    }
    // The scale is read through a static call and so can still be asked for without a host; it has
    // to be back at 1 by then.
    EXPECT_EQ(engine::DisplayScale::screenPixelsPerPicturePixel(), 1) << "no screen, no smaller pictures";
}

}  // namespace
