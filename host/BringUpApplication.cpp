/*
 * Starts a single scene at launch and ties the stage's loop to the application's foreground state.
 * didFinishLaunching() configures the stage and runs the scene from createBringUpScene(), which
 * covers the visible area with a panel and centres a title on it. Entering the background stops
 * the loop and returning starts it again.
 */
#include "host/BringUpApplication.h"

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/services/HostBridge.h"
#include "host/ColourPanel.h"
#include "host/TitleLabel.h"

namespace pawnloom_host {
namespace {

constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 320;

engine::Scene* createBringUpScene(const std::string& version) {
    engine::Stage& stage = engine::Stage::current();
    const engine::Size visible = stage.visibleSize();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ColourPanel::create(visible, {24, 96, 64, 255}, BringUpApplication::kClickSound), 0, 1);
    // A version of "1.2" is appended after a space; an empty one leaves the bare name.
    TitleLabel* title = TitleLabel::create(version.empty() ? "Pawnloom" : "Pawnloom " + version, 32);
    title->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(title, 1, 2);
    return scene;
}

}  // namespace

bool BringUpApplication::didFinishLaunching() {
    engine::Platform& platform = engine::Platform::current();
    engine::Stage& stage = platform.stage();
    stage.setFrameInterval(1.0 / 60);
    // Set before the scene is built, because the scene is laid out from the stage's visible size.
    stage.setDesignResolution({kDesignWidth, kDesignHeight});
    stage.runScene(createBringUpScene(platform.hostBridge().getCurrentVersionName()));
    return true;
}

void BringUpApplication::didEnterBackground() {
    engine::Platform::current().stage().stopLoop();
}

void BringUpApplication::willEnterForeground() {
    engine::Platform::current().stage().startLoop();
}

}  // namespace pawnloom_host

std::unique_ptr<engine::Application> engine::createApplication() {
    return std::make_unique<pawnloom_host::BringUpApplication>();
}
