// Replacing a scene lets go of the pictures only it showed, so memory does not grow scene after scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "host/ControlSession.h"
#include "host/DesktopHost.h"
#include "tests/support/ScratchDir.h"

namespace {

// Builds a scene with one sprite per picture name, in the order given. The sprites are what tie a
// picture to the scene, so the names listed here decide what the cache may let go of later.
engine::Scene* sceneShowing(std::initializer_list<const char*> pictures) {
    engine::Scene* scene = engine::Scene::create();
    for (const char* picture : pictures) scene->addChild(engine::Sprite::create(picture));
    return scene;
}

class TwoScenes : public engine::Application {
  public:
    bool didFinishLaunching() override {
        engine::Platform::current().stage().runScene(sceneShowing({"splash.png", "logo.png"}));
        return true;
    }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
};

TEST(SceneReplacement, PicturesOnlyTheOldSceneShowedLeaveTheCacheWhileSharedOnesStay) {
    ScratchDir data;
    ScratchDir pictures;
    // Three small pictures are written under the names the scenes use, in the directory that
    // becomes the host's resourcesDir below.
    for (const char* name : {"splash.png", "logo.png", "menu.png"})
        ASSERT_TRUE(engine::Image(4, 4, {1, 2, 3, 255}).saveToFile(pictures.file(name)));
    engine::TextureCache& cache = engine::TextureCache::shared();
    // The cache is shared by the whole process, so pictures left by another test would blur the
    // checks below.
    cache.clear();
    host::HostOptions options;
    options.backend = host::HostOptions::Backend::Logic;
    options.control = true;
    options.dataDir = data.path();
    options.resourcesDir = pictures.path();
    std::string error;
    auto desktop = host::DesktopHost::create(options, &error);
    ASSERT_TRUE(desktop) << error;
    TwoScenes app;
    ASSERT_TRUE(desktop->launch(app, &error)) << error;
    host::ControlSession session(*desktop);
    // The session moves the stage on by 0.1 before the cache is looked at, here and again after
    // the replacement.
    ASSERT_TRUE(session.execute("advance 0.1").ok());
    EXPECT_TRUE(cache.contains("splash.png"));

    // Of the three names, logo.png is in both scenes, splash.png in the old one and menu.png in
    // the new one, which gives one picture for each outcome.
    desktop->platform().stage().replaceScene(sceneShowing({"menu.png", "logo.png"}));
    ASSERT_TRUE(session.execute("advance 0.1").ok());
    EXPECT_FALSE(cache.contains("splash.png")) << "only the splash showed it";
    EXPECT_TRUE(cache.contains("logo.png")) << "the new scene shows it too";
    EXPECT_TRUE(cache.contains("menu.png"));
    cache.clear();
}

}  // namespace
