// The balance sync against the real stand-in server on a loopback port: what the server holds after the
// menu's syncs, read back by a second client the way the next login of the game would.

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CoinBalance.h"
#include "menu/ColourPage.h"
#include "menu/StakeRoomsPage.h"
#include "net/ConnectionState.h"
#include "online/gamePlayScene.h"
#include "server/PlayerStore.h"
#include "tests/menu/support/EconomyFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StandInServer.h"
#include "tests/support/StoredPlayers.h"

namespace {

namespace keys = app::keys;
using Pawnloom::Testing::StandInServer;

class StandInSync : public EconomyFixture {
  protected:
    void useServer(int port) {
        Pawnloom::ClientConfig config;
        config.host = "127.0.0.1";
        config.port = port;
        Pawnloom::Client::setConfiguration(config);
    }

    // Frames until the menu's sync has ended (the client disconnected after its score request).
    bool syncEnds() {
        return frameUntil([&] {
            Pawnloom::Client* client = Pawnloom::Client::getInstance();
            return !menu()->isBalanceSyncInFlight() && client && !client->hasSocket();
        });
    }

    // The balance the server holds for the stored account, as a fresh login reads it; -1 when the login
    // does not succeed.
    int serverBalance(int port) {
        Pawnloom::ClientConfig config;
        config.host = "127.0.0.1";
        config.port = port;
        Pawnloom::Client probe(config);
        probe.connect("probe", "0", "", 1, text(keys::accountid), false, false, 0, 0, 0, 0, "", "1.0.0", "");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (probe.connectionState != Pawnloom::StateConnected &&
               std::chrono::steady_clock::now() < deadline) {
            probe.update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const int balance =
            probe.connectionState == Pawnloom::StateConnected ? Pawnloom::playerref.score : -1;
        probe.disconnect();
        return balance;
    }

    // From the main menu to a public match of the first stake room; the match once it has started (alone
    // in the room, the player gets the computer seat), or null.
    gamePlayScene* playOnline() {
        if (!tap(menu()->onlineButton.get())) return nullptr;
        if (!tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay))) return nullptr;
        driver.advanceFrames(1);
        if (!menu()->stakeRoomsPage || !tap(menu()->stakeRoomsPage->roomButton(0))) return nullptr;
        frameUntil([&] { return onlineMatch() && onlineMatch()->hasStarted(); }, std::chrono::seconds(20));
        gamePlayScene* match = onlineMatch();
        return match && match->hasStarted() ? match : nullptr;
    }

    // The game dies: its connection is gone and nothing of it runs any more.
    static void killTheGame() {
        Pawnloom::Client* client = Pawnloom::Client::getInstance();
        client->setConnectionRequestListener(nullptr);
        client->disconnect();
    }
};

// What the logins in the server's frame log (PATH) carried: the player id and the registration flag of each.
struct LoggedLogin {
    std::string playerId;
    int isRegistration = -1;
};

std::vector<LoggedLogin> loggedLogins(const std::string& path) {
    std::vector<LoggedLogin> logins;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        cJSON* entry = cJSON_Parse(line.c_str());
        const cJSON* dir = cJSON_GetObjectItemCaseSensitive(entry, "dir");
        const cJSON* code = cJSON_GetObjectItemCaseSensitive(entry, "code");
        const cJSON* json = cJSON_GetObjectItemCaseSensitive(entry, "json");
        if (cJSON_IsString(dir) && std::string(dir->valuestring) == "in" && cJSON_IsNumber(code) &&
            code->valueint == 0 && cJSON_IsObject(json)) {
            LoggedLogin login;
            const cJSON* id = cJSON_GetObjectItemCaseSensitive(json, "playerid");
            const cJSON* registration = cJSON_GetObjectItemCaseSensitive(json, "isRegistration");
            if (cJSON_IsString(id)) login.playerId = id->valuestring;
            if (cJSON_IsNumber(registration)) login.isRegistration = registration->valueint;
            logins.push_back(login);
        }
        cJSON_Delete(entry);
    }
    return logins;
}

TEST_F(StandInSync, EverySyncLogsInAsARegistrationUnderTheDevicesId) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.logPath = folder.file("server.jsonl");
    std::string accountAfterFirst;
    {
        StandInServer standIn(options);
        useServer(standIn.port());
        pagesHost.deviceId = "device-0001";
        openMenu(25000);
        ASSERT_EQ(text(keys::accountid), "device-0001");
        menu()->reward("ludo-reward", "coins", 1000);
        ASSERT_TRUE(syncEnds());
        accountAfterFirst = text(keys::accountid);
        menu()->reward("ludo-reward", "coins", 1000);
        ASSERT_TRUE(syncEnds());
    }
    const std::vector<LoggedLogin> logins = loggedLogins(options.logPath);
    ASSERT_EQ(logins.size(), 2u);
    for (const LoggedLogin& login : logins) EXPECT_EQ(login.isRegistration, 1);
    // The first sync names the device; the second the account the first one's reply left stored.
    EXPECT_EQ(logins[0].playerId, "device-0001");
    EXPECT_EQ(logins[1].playerId, accountAfterFirst);
}

TEST_F(StandInSync, TheServerEndsWithTheLocalBalanceAndTheAccountItGave) {
    StandInServer standIn;
    useServer(standIn.port());
    openMenu(25000);
    menu()->reward("ludo-reward", "coins", 1000);
    ASSERT_TRUE(syncEnds());
    EXPECT_NE(text(keys::accountid), "device-0001");
    EXPECT_FALSE(text(keys::accountid).empty());
    EXPECT_FALSE(flag(keys::balanceunsynced));
    EXPECT_EQ(serverBalance(standIn.port()), 26000);

    // The server now knows the player with 26000; a newer local balance wins over it.
    store->setInt(keys::availablechips.name, 40000);
    menu()->updateScoreWithFbShare();
    ASSERT_TRUE(syncEnds());
    EXPECT_EQ(number(keys::availablechips), 42000);
    EXPECT_EQ(serverBalance(standIn.port()), 42000);
}

TEST_F(StandInSync, TwoCreditsInQuickSuccessionReachTheServerAsTheFinalBalance) {
    StandInServer standIn;
    useServer(standIn.port());
    openMenu(25000);
    menu()->reward("ludo-reward", "coins", 1000);
    menu()->updateScoreWithFbShare();
    ASSERT_TRUE(syncEnds());
    EXPECT_EQ(number(keys::availablechips), 28000);
    EXPECT_EQ(serverBalance(standIn.port()), 28000);
}

TEST_F(StandInSync, ACreditMadeWhileTheServerIsDownGoesWithTheNextSync) {
    int downPort = 0;
    {
        StandInServer gone;
        downPort = gone.port();
    }
    useServer(downPort);
    openMenu(25000);
    menu()->reward("ludo-reward", "coins", 1000);
    frameUntil([] { return false; }, std::chrono::milliseconds(200));
    driver.advance(InitialScene::kSyncLoginTimeoutSeconds + 0.1f);
    EXPECT_FALSE(menu()->isBalanceSyncInFlight());
    EXPECT_TRUE(flag(keys::balanceunsynced));

    StandInServer standIn;
    useServer(standIn.port());
    menu()->reward("ludo-reward", "coins", 1000);
    ASSERT_TRUE(syncEnds());
    EXPECT_EQ(serverBalance(standIn.port()), 27000);
    EXPECT_FALSE(flag(keys::balanceunsynced));
}

TEST_F(StandInSync, ALoginThatIsNeverAnsweredGivesUpAndTheNextSyncWorks) {
    auto options = StandInServer::testOptions();
    options.faults.loginSilent = true;
    StandInServer silent(options);
    useServer(silent.port());
    openMenu(25000);
    menu()->reward("ludo-reward", "coins", 1000);
    frameUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(menu()->isBalanceSyncInFlight());
    driver.advance(InitialScene::kSyncLoginTimeoutSeconds + 0.1f);
    EXPECT_FALSE(menu()->isBalanceSyncInFlight());
    EXPECT_TRUE(flag(keys::balanceunsynced));

    StandInServer standIn;
    useServer(standIn.port());
    menu()->updateScoreWithFbShare();
    ASSERT_TRUE(syncEnds());
    EXPECT_EQ(serverBalance(standIn.port()), 28000);
}

TEST_F(StandInSync, AnOnlineLoginKeepsACreditTheServerHasNotSeenAndTheMatchCarriesIt) {
    StandInServer standIn;
    useServer(standIn.port());
    openMenu(20000);
    menu()->reward("ludo-reward", "coins", 1000);
    ASSERT_TRUE(syncEnds());
    ASSERT_EQ(serverBalance(standIn.port()), 21000);
    // A credit whose sync never got through: the device holds more than the server knows.
    store->setInt(keys::availablechips.name, 30000);
    store->setBool(keys::balanceunsynced.name, true);

    ASSERT_TRUE(tap(menu()->onlineButton.get()));
    ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay)));
    driver.advanceFrames(1);
    ASSERT_NE(menu()->stakeRoomsPage.get(), nullptr);
    ASSERT_TRUE(tap(menu()->stakeRoomsPage->roomButton(0)));
    // Alone in the room, the player gets the computer seat and the match starts, taking the fee.
    ASSERT_TRUE(frameUntil([&] { return !flag(keys::balanceunsynced); }, std::chrono::seconds(20)));
    EXPECT_EQ(number(keys::availablechips), 29000);
    EXPECT_EQ(serverBalance(standIn.port()), 29000);
}

// One device over ten starts: each start writes the device's id into the account, then a credit's sync and
// an online match against the computer seat, and the game dies once the match has begun. At the tenth the
// computer seat had signed out just before, so the server paid the player the pot while the game was down.
// The server keeps one row for the device throughout, and the next start's online login brings the pot.
TEST_F(StandInSync, OneDeviceKeepsOneAccountOverTenStartsAndGetsThePotPaidWhileItWasDown) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.dbPath = folder.file("players.db");
    StandInServer standIn(options);
    useServer(standIn.port());
    pagesHost.deviceId = "device-0001";
    openMenu(25000);
    for (int start = 1; start <= 10; ++start) {
        SCOPED_TRACE(start);
        if (start > 1) restart();
        ASSERT_EQ(text(keys::accountid), "device-0001");
        menu()->reward("ludo-reward", "coins", 1000);
        ASSERT_TRUE(syncEnds());
        gamePlayScene* match = playOnline();
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(number(keys::availablechips), 25000) << "the credit, then the fee";
        if (start == 10) match->manuallySignOutVirtualPlayer();
        killTheGame();
    }
    std::optional<standin::PlayerRecord> stored;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        stored = standin::PlayerStore(options.dbPath).find("device-0001");
        if (stored && stored->balance == 27000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->balance, 27000) << "the pot of the tenth match";
    EXPECT_EQ(stored->gamesPlayed, 10);
    EXPECT_EQ(stored->gamesWon, 1);
    EXPECT_EQ(Pawnloom::Testing::storedPlayerRows(options.dbPath), 1);

    restart();
    EXPECT_EQ(number(keys::availablechips), 25000);
    ASSERT_NE(playOnline(), nullptr);
    EXPECT_EQ(number(keys::availablechips), 26000) << "the pot, then this match's fee";
    EXPECT_EQ(Pawnloom::Testing::storedPlayerRows(options.dbPath), 1);
}

}  // namespace
