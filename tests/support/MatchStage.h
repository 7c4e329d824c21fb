#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/AppLifecycle.h"
#include "app/InitialSceneFactory.h"
#include "app/StorageWrapper.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Journal.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "engine/testing/SceneDriver.h"
#include "kits/DesktopKits.h"
#include "kits/Kits.h"
#include "tests/support/RunningScene.h"
#include "tests/support/ScratchDir.h"

// A match scene's surroundings on a headless stage the size of the desktop window: the game's resources,
// a settings store of its own, the desktop kits, sound and device controls, and a journal of every
// platform call on the stage's clock. The menu is a stand-in scene named "menu".
class MatchStageTest : public ::testing::Test {
  protected:
    static constexpr const char* kMenuName = "menu";

    MatchStageTest()
        : store(dir.path()),
          kits(&journal, &store),
          sound(&journal),
          device(&journal),
          settings(store),
          driver(stage) {
        journal.setClock([this] { return stage.time(); });
        engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
        engine::TextureCache::shared().clear();
        engine::SpriteFrameCache::shared().clear();
        stage.setFrameSize({450, 800});
        stage.setDesignResolution({AppLifecycle::kDesignWidth, AppLifecycle::kDesignHeight});
        stage.setContentScaleFactor(AppLifecycle::contentScale());
        sound.open();
        useHost(nullptr);
        kits.install();
        kits.gamesServices().init();
        stage.addFrameHook([this](float dt) { kits.deliver(dt); });
        InitialSceneFactory::set([] {
            engine::Scene* menu = engine::Scene::create();
            menu->setName(kMenuName);
            return menu;
        });
    }

    ~MatchStageTest() override {
        InitialSceneFactory::set({});
        kits::Kits::install({});
        engine::Services::install({});
        engine::SpriteFrameCache::shared().clear();
        engine::TextureCache::shared().clear();
    }

    // The platform's services with HOST as the host bridge (none: the silent one).
    void useHost(engine::HostBridge* host) {
        engine::Services::Set services;
        services.settings = &store;
        services.sound = &sound;
        services.device = &device;
        services.journal = &journal;
        services.host = host;
        engine::Services::install(services);
    }

    // The running scene's child of type SCENE, as a scene's create() wraps it.
    template <class SceneType>
    SceneType* runningOf() const {
        return runningSceneOf<SceneType>(stage);
    }

    bool menuIsRunning() const { return stage.runningScene() && stage.runningScene()->name() == kMenuName; }

    // Taps what a player would tap and lets the clock run.
    bool tap(engine::Node* node) { return driver.tap(node); }
    void advance(double seconds) { stage.advance(seconds); }

    // How many platform calls WHAT the journal holds, only those whose first argument is FIRSTARG when
    // one is given.
    int journalCount(const std::string& what, const std::string& firstArg = {}) const {
        int count = 0;
        for (const auto& entry : journal.entriesFor(what)) {
            if (firstArg.empty()) {
                ++count;
            } else if (!entry.args.empty()) {
                const auto* text = std::get_if<std::string>(&entry.args[0]);
                if (text && *text == firstArg) ++count;
            }
        }
        return count;
    }

    ScratchDir dir;
    engine::SettingsStore store;
    engine::Journal journal;
    kits::DesktopKits kits;
    engine::SoundEffects sound;
    engine::DeviceControls device;
    StorageWrapper settings;
    engine::Stage stage;
    engine::SceneDriver driver;
};
