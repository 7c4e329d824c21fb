/*
 * Fits one picture to the visible area, then gives the stage to the menu scene. createScene()
 * wraps the layer from create(), whose init() places the picture; onEnter() starts the preload and
 * a one-shot timer, and that timer runs finishSplash().
 */
#include "app/splashScreen.h"

#include "app/InitialSceneFactory.h"
#include "app/ScenePictures.h"
#include "app/SettingsCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Preloader.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

namespace {

constexpr const char* kFinishTimer = "splashScreen.finish";

}  // namespace

engine::Scene* splashScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (splashScreen* layer = create()) scene->addChild(layer);
    return scene;
}

splashScreen* splashScreen::create() {
    auto* layer = track(new splashScreen());
    if (!layer->init()) return nullptr;
    return layer;
}

bool splashScreen::init() {
    engine::Stage& stage = engine::Stage::current();
    const engine::Size visibleSize = stage.visibleSize();
    const engine::Vec2 origin = stage.visibleOrigin();
    setContentSize(visibleSize);

    engine::Sprite* picture = engine::Sprite::create(kPicture);
    picture->setPosition(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
    const engine::Size pictureSize = picture->contentSize();
    // A picture that failed to load has no size; it then stays unscaled rather than infinitely large.
    const float factorW = pictureSize.width > 0 ? visibleSize.width / pictureSize.width : 1.0f;
    const float factorH = pictureSize.height > 0 ? visibleSize.height / pictureSize.height : 1.0f;
    // Each axis has its own factor, so the picture fills the area but may lose its proportions:
    // 480 by 800 on a 960 by 1200 area is scaled by 2 across and 1.5 up.
    picture->setScaleX(factorW);
    picture->setScaleY(factorH);
    engine::logDebug("visibleSize width : %f \n height : %f", visibleSize.width, visibleSize.height);
    engine::logDebug("factorw : %f \n factorH : %f", factorW, factorH);
    addChild(picture, 0);
    return true;
}

void splashScreen::onEnter() {
    engine::Node::onEnter();
    // The second the splash stands is spent decoding what the menu's first screen draws.
    if (engine::Services::installed().settings) {
        const engine::SettingsStore& store = engine::Services::settings();
        // Both keys read as false until first written, so a fresh installation preloads the
        // pictures of menu(false, false).
        engine::Preloader::shared().preload(ScenePictures::menu(
            store.getBool(app::keys::isLogin.name), store.getBool(app::keys::isFirstLaunch.name)));
    }
    // Scheduled even when no settings store is installed and the preload is skipped.
    scheduleOnce(
        kFinishTimer, [this](float elapsed) { finishSplash(elapsed); }, kShowSeconds);
}

void splashScreen::finishSplash(float /*elapsed*/) {
    engine::Scene* menu = InitialSceneFactory::create();
    // The timer fires once, so nothing here tries again after a null.
    if (!menu) {
        engine::log("splash: no menu scene is registered to follow the splash; it stays");
        return;
    }
    // This layer belongs to the scene being replaced, so no member is used after the call.
    engine::Stage::current().replaceScene(menu);
}
