#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppLifecycle.h"
#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Journal.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "engine/testing/SceneDriver.h"
#include "kits/DesktopKits.h"
#include "tests/app/support/RecordingHostBridge.h"
#include "tests/support/ScratchDir.h"

// A headless stage the size of the desktop window at the game's design resolution and content scale, with
// the game's resources, a settings store of its own, the desktop kits, a host that answers what the test
// sets, and a journal of every platform call. The match screen's pieces are built on `layer`, a plain node
// in the running scene, as the match scene's own layer holds them.
class ScreenFixture : public ::testing::Test {
  protected:
    ScreenFixture()
        : store(dir.path()), kits(&journal, &store), sound(&journal), settings(store), driver(stage) {
        journal.setClock([this] { return stage.time(); });
        engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
        engine::TextureCache::shared().clear();
        engine::SpriteFrameCache::shared().clear();
        stage.setFrameSize({450, 800});
        stage.setDesignResolution({AppLifecycle::kDesignWidth, AppLifecycle::kDesignHeight});
        stage.setContentScaleFactor(AppLifecycle::contentScale());
        sound.open();
        engine::Services::Set services;
        services.settings = &store;
        services.sound = &sound;
        services.host = &host;
        services.journal = &journal;
        engine::Services::install(services);
        kits.install();
        kits.gamesServices().init();
        stage.addFrameHook([this](float dt) { kits.deliver(dt); });
        settings.setBoolForKey(app::keys::sound, true);

        engine::Scene* scene = engine::Scene::create();
        layer = engine::Node::create();
        scene->addChild(layer);
        stage.runScene(scene);
        stage.advance(engine::Stage::kTestFrame);
        visibleSize = stage.visibleSize();
        visibleOrigin = stage.visibleOrigin();
    }

    ~ScreenFixture() override {
        kits::Kits::install({});
        engine::Services::install({});
        engine::SpriteFrameCache::shared().clear();
        engine::TextureCache::shared().clear();
    }

    void advance(double seconds) { stage.advance(seconds); }
    bool tap(engine::Node* node) { return driver.tap(node); }

    // The layer's direct children with TAG.
    int childrenTagged(int tag) const {
        int count = 0;
        for (engine::Node* child : layer->children()) count += child->tag() == tag ? 1 : 0;
        return count;
    }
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
    int clicks() const { return journalCount("sound", "click2.mp3"); }

    ScratchDir dir;
    engine::SettingsStore store;
    engine::Journal journal;
    kits::DesktopKits kits;
    engine::SoundEffects sound;
    RecordingHostBridge host;
    engine::Stage stage;
    StorageWrapper settings;
    engine::SceneDriver driver;
    engine::Node* layer = nullptr;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
};
