#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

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
#include "engine/services/HostBridge.h"
#include "engine/services/Journal.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "engine/testing/SceneDriver.h"
#include "kits/DesktopKits.h"
#include "net/Client.h"
#include "net/Globals.h"
#include "online/gamePlayScene.h"
#include "tests/support/ScratchDir.h"

// A host that answers what the test sets.
class OnlineTestHost : public engine::HostBridge {
  public:
    bool connectionFast = true;
    std::string getCurrentVersionName() override { return "1.0.0"; }
    std::string getDeviceId() override { return "device-under-test"; }
    std::string openURL() override { return {}; }
    bool isConnectionTypeFast() override { return connectionFast; }
    std::string createAppDir() override { return {}; }
    void showLocalNotification(const std::string&, int, int) override {}
};

// The online match on a headless stage the size of the desktop window, with the game's resources, a
// settings store of its own, the desktop kits, a host whose connection the test switches, and the client
// pointed at a loopback server the test owns. The menu is a stand-in scene named "menu".
class OnlineSceneTest : public ::testing::Test {
  protected:
    static constexpr const char* kMenuName = "menu";

    OnlineSceneTest()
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
        services.host = &host;
        engine::Services::install(services);
        kits.install();
        kits.gamesServices().init();
        stage.addFrameHook([this](float dt) { kits.deliver(dt); });
        InitialSceneFactory::set([] {
            engine::Scene* menu = engine::Scene::create();
            menu->setName(kMenuName);
            return menu;
        });
        Pawnloom::QuillnetSessionID = 0;
        Pawnloom::accountID.clear();
        Pawnloom::playerref = {};
    }

    ~OnlineSceneTest() override {
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) {
            client->setConnectionRequestListener(nullptr);
            client->setNotificationListener(nullptr);
            client->setRoomRequestListener(nullptr);
            client->setChatRequestListener(nullptr);
            client->setZoneRequestListener(nullptr);
            client->setTurnBasedRoomRequestListener(nullptr);
            client->disconnect();
        }
        InitialSceneFactory::set({});
        kits::Kits::install({});
        engine::Services::install({});
        engine::SpriteFrameCache::shared().clear();
        engine::TextureCache::shared().clear();
    }

    void pointClientAt(int port) {
        Pawnloom::ClientConfig config;
        config.host = "127.0.0.1";
        config.port = port;
        config.secretKey = "";
        Pawnloom::Client::setConfiguration(config);
    }

    // The hand-over keys of the menu's online PLAY, for a player who has played online before.
    void handOverPublic(const std::string& name = "Asha", int colour = 1, int chips = 10000,
                        int stakeRoom = 0) {
        settings.setBoolForKey(app::keys::hasmultiplayer, true);
        settings.setBoolForKey(app::keys::hasprivatemultiplayer, false);
        settings.setBoolForKey(app::keys::hasVirtualPlayer, false);
        settings.setIntegerForKey(app::keys::MULTIPLAYER_COLOR, colour);
        settings.setIntegerForKey(app::keys::goldenRoomKey, stakeRoom);
        settings.setIntegerForKey(app::keys::availablechips, chips);
        settings.setValueForKey(app::keys::GET_USERNAME, name);
        settings.setValueForKey(app::keys::playername, name);
        settings.setValueForKey(app::keys::user_img_name, "usr3.png");
        settings.setValueForKey(app::keys::playercountry, "12.png");
        settings.setBoolForKey(app::keys::sound, false);
    }

    // The match scene as the menu's play handler starts it: replacing the running scene.
    gamePlayScene* start() {
        stage.runScene(engine::Scene::create());
        stage.replaceScene(gamePlayScene::createScene());
        stage.advance(engine::Stage::kTestFrame);
        return scene();
    }

    gamePlayScene* scene() const {
        if (!stage.runningScene()) return nullptr;
        for (engine::Node* child : stage.runningScene()->children())
            if (auto* match = dynamic_cast<gamePlayScene*>(child)) return match;
        return nullptr;
    }

    bool menuIsRunning() const { return stage.runningScene() && stage.runningScene()->name() == kMenuName; }

    // Runs frames on the virtual clock, giving the loopback server a moment between them, until CONDITION
    // holds; false when it does not within LIMIT virtual seconds.
    bool runUntil(const std::function<bool()>& condition, double limit = 20,
                  std::chrono::microseconds pace = std::chrono::microseconds(300)) {
        const double started = stage.time();
        while (stage.time() - started < limit) {
            if (condition()) return true;
            stage.advance(engine::Stage::kTestFrame);
            std::this_thread::sleep_for(pace);
        }
        return condition();
    }
    // The same for a wait that times the server's answer on the virtual clock: its frames give the server
    // 10 ms each, so even a loaded machine's answer costs few virtual seconds (it returns once it is there).
    bool runUntilAnswered(const std::function<bool()>& condition, double limit) {
        return runUntil(condition, limit, std::chrono::milliseconds(10));
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    bool tap(engine::Node* node) { return driver.tap(node); }
    engine::Node* text(const std::string& shown) const { return driver.findByText(shown); }

    ScratchDir dir;
    engine::SettingsStore store;
    engine::Journal journal;
    kits::DesktopKits kits;
    engine::SoundEffects sound;
    engine::DeviceControls device;
    OnlineTestHost host;
    StorageWrapper settings;
    engine::Stage stage;
    engine::SceneDriver driver;
};
