#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/SettingsCatalogue.h"
#include "engine/render/Label.h"
#include "net/Client.h"
#include "net/ClientConfig.h"
#include "net/Globals.h"
#include "online/gamePlayScene.h"
#include "tests/menu/support/PagesFixture.h"
#include "tests/net/ScriptServer.h"
#include "tests/support/RunningScene.h"

// The menu on a main view whose daily bonus is still to come today, with a scripted game server on a
// loopback port for its balance syncs: the test reads what the syncs send and answers as a server does.
class EconomyFixture : public PagesFixture {
  protected:
    EconomyFixture() {
        Pawnloom::ClientConfig config;
        config.host = "127.0.0.1";
        config.port = server.port();
        config.secretKey = "k3y";
        Pawnloom::Client::setConfiguration(config);
        Pawnloom::QuillnetSessionID = 0;
        Pawnloom::accountID.clear();
        Pawnloom::playerref = {};
        // A connection a sync of an earlier test left behind would refuse the next connect.
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->disconnect();
    }

    ~EconomyFixture() override {
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->disconnect();
    }

    // The main menu of a player with a profile, a name and the stored balance BALANCE.
    void openMenu(int balance = 25000, bool bonusTaken = true) {
        store->setBool(app::keys::isLogin.name, true);
        store->setBool(app::keys::isFirstLaunch.name, true);
        if (bonusTaken) markDailyBonusTaken();
        store->setText(app::keys::GET_USERNAME.name, "Ann");
        store->setBool(app::keys::appInstalled.name, true);
        store->setInt(app::keys::availablechips.name, balance);
        runMenu();
    }

    // The online match when it is the running scene, or null.
    gamePlayScene* onlineMatch() const { return runningSceneOf<gamePlayScene>(stage); }

    // Frames of the virtual clock until DONE holds, giving the client's worker real time between them.
    bool frameUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            driver.advanceFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Waits for the connection's whole login frame and answers it with REPLY (the login reply's JSON).
    bool answerLogin(const std::string& reply, size_t connection = 0) {
        if (!server.waitForConnection(connection)) return false;
        const bool sent = frameUntil([&] {
            const std::string login = server.received(connection);
            return !login.empty() && login.back() == '}';
        });
        if (!sent) return false;
        server.send("1000" + reply, connection);
        return true;
    }

    // The score of the first score request (code 17) the connection sent, or -1.
    int sentScore(size_t connection = 0) {
        const std::string bytes = server.received(connection);
        const size_t login = bytes.find('}');
        const size_t request = login == std::string::npos ? std::string::npos : bytes.find("17", login + 1);
        const size_t score =
            request == std::string::npos ? std::string::npos : bytes.find("\"score\":", request);
        if (score == std::string::npos) return -1;
        return std::stoi(bytes.substr(score + 8));
    }

    // The score the login frame carries, or -1.
    int loggedInScore(size_t connection = 0) {
        const std::string bytes = server.received(connection);
        const size_t end = bytes.find('}');
        const size_t score = bytes.find("\"playerscore\":");
        if (score == std::string::npos || score > end) return -1;
        return std::stoi(bytes.substr(score + 14));
    }

    std::string coinCounter() const {
        engine::Label* label = menu() ? menu()->coinLabel.get() : nullptr;
        return label ? label->string() : std::string();
    }

    static constexpr const char* kLoginReply =
        R"({"playersessionid":77,"playerid":"server-acc","playerscore":9999,"playergameplayed":12,)"
        R"("playergamewin":5,"playername":"Ann S","playercountry":"7.png","android_current_version":"2.0",)"
        R"("version_update_msg":"update","version_update_displaymsg":1,"daily_bonus":2500})";

    Pawnloom::Testing::ScriptServer server;
};
