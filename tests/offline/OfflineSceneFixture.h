#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/AppLifecycle.h"
#include "app/InitialSceneFactory.h"
#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/Journal.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "engine/testing/SceneDriver.h"
#include "kits/DesktopKits.h"
#include "offline/offlineGamePlayScene.h"
#include "tests/support/ScratchDir.h"

// The offline match on a headless stage the size of the desktop window, with the game's resources, a
// settings store of its own, the desktop kits and a journal of every platform call. The menu is a
// stand-in scene named "menu".
class OfflineSceneTest : public ::testing::Test {
  protected:
    static constexpr const char* kMenuName = "menu";

    OfflineSceneTest()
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
        engine::Services::Set services;
        services.settings = &store;
        services.sound = &sound;
        services.device = &device;
        services.journal = &journal;
        engine::Services::install(services);
        kits.install();
        kits.gamesServices().init();
        stage.addFrameHook([this](float dt) { kits.deliver(dt); });
        InitialSceneFactory::set([] {
            engine::Scene* menu = engine::Scene::create();
            menu->setName(kMenuName);
            return menu;
        });
        settings.setBoolForKey(app::keys::sound, true);
    }

    ~OfflineSceneTest() override {
        InitialSceneFactory::set({});
        kits::Kits::install({});
        engine::Services::install({});
        engine::SpriteFrameCache::shared().clear();
        engine::TextureCache::shared().clear();
    }

    // --- the hand-over keys, as the menu writes them
    void handOverLocal(int players, const std::string& colours, const std::string& names) {
        settings.setBoolForKey(app::keys::has2p, players == 2);
        settings.setBoolForKey(app::keys::has3P, players == 3);
        settings.setBoolForKey(app::keys::has4P, players == 4);
        if (players == 2) settings.setValueForKey(app::keys::TWO_PLAYER_SEQUENCE, colours);
        if (players == 3) settings.setValueForKey(app::keys::THREE_PLAYER_SEQUENCE, colours);
        const char* namesKey = players == 2   ? app::keys::TWOP_USERNAMESEQUENCE
                               : players == 3 ? app::keys::THRREP_USERNAMESEQUENCE
                                              : app::keys::FOURP_USERNAMESEQUENCE;
        settings.setValueForKey(namesKey, names);
    }
    void handOverComputer(int players, const std::string& colours, const std::string& userName = "Asha") {
        settings.setBoolForKey(app::keys::hasVirtualPlayer, true);
        settings.setIntegerForKey(app::keys::selected_player_count_vs_computer, players);
        settings.setValueForKey(app::keys::VIRTUAL_PLAYER_SEQUENCE, colours);
        settings.setValueForKey(app::keys::GET_USERNAME, userName);
    }

    // The match scene as the menu's play handler starts it: replacing the running scene.
    offlineGamePlayScene* start() {
        stage.runScene(engine::Scene::create());
        stage.replaceScene(offlineGamePlayScene::createScene());
        stage.advance(engine::Stage::kTestFrame);
        for (engine::Node* child : stage.runningScene()->children())
            if (auto* match = dynamic_cast<offlineGamePlayScene*>(child)) return match;
        return nullptr;
    }

    bool menuIsRunning() const { return stage.runningScene() && stage.runningScene()->name() == kMenuName; }

    // Seeds the game's dice so that its next draws of 1 to 6 are ROLLS.
    static void seedRolls(std::initializer_list<int> rolls) {
        for (std::uint32_t seed = 1; seed < 2000000; ++seed) {
            engine::Random probe(seed);
            if (std::all_of(rolls.begin(), rolls.end(),
                            [&](int roll) { return probe.between(1, 6) == roll; })) {
                engine::Random::shared().seed(seed);
                return;
            }
        }
        FAIL() << "no seed gives those rolls";
    }

    // Taps what a player would tap and lets the clock run.
    bool tap(engine::Node* node) { return driver.tap(node); }
    void advance(double seconds) { stage.advance(seconds); }

    // Whether the dice of PLAYER is on screen and takes a tap.
    bool diceReady(offlineGamePlayScene* match, int player) const {
        engine::ui::Button* dice = match->diceOf(player);
        return dice && dice->isVisibleInTree() && dice->isTouchEnabled();
    }
    std::vector<int> touchableTokens(offlineGamePlayScene* match, int player) const {
        std::vector<int> tokens;
        for (int token = 0; token < 4; ++token) {
            engine::ui::Button* button = match->tokenButton(player, token);
            if (button && button->isTouchEnabled()) tokens.push_back(token);
        }
        return tokens;
    }

    // How long, from now, until CONDITION holds, looking every frame; a negative value when it does not
    // within LIMIT seconds.
    template <class Condition>
    double secondsUntil(Condition condition, double limit = 10) {
        const double started = stage.time();
        while (stage.time() - started < limit) {
            if (condition()) return stage.time() - started;
            stage.advance(engine::Stage::kTestFrame);
        }
        return condition() ? stage.time() - started : -1;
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

    ScratchDir dir;
    engine::SettingsStore store;
    engine::Journal journal;
    kits::DesktopKits kits;
    engine::SoundEffects sound;
    engine::DeviceControls device;
    engine::Stage stage;
    StorageWrapper settings;
    engine::SceneDriver driver;
};
