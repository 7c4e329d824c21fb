#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/SettingsCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/HostBridge.h"
#include "net/Client.h"
#include "net/ClientListeners.h"
#include "net/ConnectionState.h"
#include "net/Globals.h"
#include "online/gamePlayScene.h"
#include "tests/support/MatchStage.h"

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

// The online match on the match stage, with a host whose connection the test switches and the client
// pointed at a loopback server the test owns.
class OnlineSceneTest : public MatchStageTest {
  protected:
    OnlineSceneTest() {
        useHost(&host);
        Pawnloom::QuillnetSessionID = 0;
        Pawnloom::accountID.clear();
        Pawnloom::playerref = {};
    }

    ~OnlineSceneTest() override {
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) {
            Pawnloom::clearAllListeners(*client);
            client->disconnect();
        }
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

    gamePlayScene* scene() const { return runningOf<gamePlayScene>(); }

    // Runs frames on the virtual clock until CONDITION holds; false when it does not within LIMIT virtual
    // seconds. A server on another thread gets PACE of real time after each frame; a server whose turns run
    // with the frames (serverTurnsWithFrames) needs none.
    bool runUntil(const std::function<bool()>& condition, double limit = 20,
                  std::chrono::microseconds pace = std::chrono::microseconds(300)) {
        const double started = stage.time();
        while (stage.time() - started < limit) {
            if (condition()) return true;
            stage.advance(engine::Stage::kTestFrame);
            if (!serverTurnsWithFrames) std::this_thread::sleep_for(pace);
        }
        return condition();
    }
    // The same for a wait that times the server's answer on the virtual clock: with a server on another
    // thread its frames give it 10 ms each, so even a loaded machine's answer costs few virtual seconds (it
    // returns once it is there).
    bool runUntilAnswered(const std::function<bool()>& condition, double limit) {
        return runUntil(condition, limit, std::chrono::milliseconds(10));
    }
    // While the client's connect worker (a thread of the client's own) runs: the fixture waits for it in
    // real time instead of letting virtual seconds pass.
    static bool clientIsConnecting() {
        const Pawnloom::Client* client = Pawnloom::Client::getInstance();
        return client != nullptr && client->hasSocket() && client->socketState == Pawnloom::SocketConnecting;
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    engine::Node* text(const std::string& shown) const { return driver.findByText(shown); }

    // The turn ring of SEAT while it shows, or null.
    engine::Node* turnRing(int seat) const {
        gamePlayScene* match = scene();
        engine::ui::Layout* panel = match ? match->seatPanel(seat) : nullptr;
        engine::Node* picture = panel ? panel->childByTag(gamePlayScene::kPanelPictureTag) : nullptr;
        engine::Node* clip = picture ? picture->childByTag(gamePlayScene::kRingClipTag) : nullptr;
        engine::Node* ring = clip ? clip->childByTag(gamePlayScene::kRingTag) : nullptr;
        return ring && ring->isVisibleInTree() ? ring : nullptr;
    }

    OnlineTestHost host;
    bool serverTurnsWithFrames = false;
};
