// What the stand-in server never sends, written frame by frame: odd login results, an empty room, a join
// without a room, a forged move and a sign-out notice for another room.

#include <string>
#include <vector>

#include "ScriptedRoomFixture.h"
#include "app/KitNames.h"
#include "app/countryNames.h"
#include "engine/core/WeakRef.h"
#include "kits/Kits.h"
#include "tests/net/RecordingListener.h"

namespace {

using scripted::kOwn;
using scripted::kPeer;
using scripted::kRoom;
namespace keys = app::keys;

using ScriptedServerTest = ScriptedRoomTest;

TEST_F(ScriptedServerTest, LoginResultFourReconnectsThreeTimesThenLeavesForTheMenu) {
    ASSERT_NE(start(), nullptr);
    for (std::size_t attempt = 0; attempt < 4; ++attempt) answerLogin(4, attempt);
    ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 5));
    runFor(1);
    EXPECT_EQ(server.connections(), 4u);
}

TEST_F(ScriptedServerTest, LoginResultNineStopsTheButtonsAndShowsTheAlertWhoseOkLeaves) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    answerLogin(9);
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 5));
    EXPECT_FALSE(match->diceButton()->isTouchEnabled());
    EXPECT_FALSE(match->backButton()->isTouchEnabled());
    EXPECT_NE(text("Server Connection Failed!!\n Try Again"), nullptr);
    ASSERT_TRUE(tap(text("OK")));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
}

TEST_F(ScriptedServerTest, LoginResultTenShowsTheConnectionAlert) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    answerLogin(10);
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 5));
    EXPECT_NE(text("Server Connection Failed!!\n Try Again"), nullptr);
    EXPECT_FALSE(hasSent(4));
}

TEST_F(ScriptedServerTest, ALoginReplyWithoutANameOrCountryKeepsTheStoredOnes) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(runUntilAnswered([&] { return server.connections() > 0 && hasSent(0); }, 5));
    server.send(R"(1000{"result":0,"playersessionid":7,"playerid":"acc-own","playerscore":10000,)"
                R"("playername":"","playercountry":"","playergamewin":2,"playergameplayed":5})");
    ASSERT_TRUE(waitForRequest(4));
    EXPECT_EQ(settings.getValueForKey(keys::GET_USERNAME), "Asha");
    EXPECT_EQ(settings.getValueForKey(keys::playercountry), "12.png");
    EXPECT_EQ(settings.getIntegerForKey(keys::playedgame), 5);
    EXPECT_EQ(settings.getIntegerForKey(keys::playergamewin), 2);
}

// A hostile login reply: a count that is not one leaves what the device holds, and a name that is not
// UTF-8 is stored and shown with its bad bytes replaced.
TEST_F(ScriptedServerTest, ALoginReplysBadCountsLeaveTheStoredOnesAndItsBadTextIsRepaired) {
    struct Case {
        const char* score;
        const char* wins;
    };
    for (const Case& c : {Case{R"("lots")", R"("many")"}, Case{"-5", "-1"}, Case{"3e10", "true"},
                          Case{"null", "[2]"}, Case{R"({"n":1})", "1e300"}}) {
        SCOPED_TRACE(c.score);
        settings.setIntegerForKey(keys::availablechips, 26000);
        settings.setIntegerForKey(keys::playergamewin, 4);
        settings.setValueForKey(keys::GET_USERNAME, "Asha");
        const std::size_t connection = server.connections();
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(runUntilAnswered(
            [&] { return server.connections() > connection && hasSent(0, {}, connection); }, 5));
        testing::internal::CaptureStderr();
        server.send(
            std::string(R"(1000{"result":0,"playersessionid":7,"playerid":"acc-own","playerscore":)") +
                c.score + R"(,"playergamewin":)" + c.wins + ",\"playername\":\"Rav\xff\xfei\"}",
            connection);
        const bool joined = waitForRequest(4, connection);
        const std::string logged = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(joined);
        ASSERT_NE(scene(), nullptr);
        EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 26000);
        EXPECT_EQ(settings.getIntegerForKey(keys::playergamewin), 4);
        EXPECT_NE(logged.find("\"playerscore\" is not a count"), std::string::npos) << logged;
        EXPECT_EQ(settings.getValueForKey(keys::GET_USERNAME),
                  "Rav\xEF\xBF\xBD\xEF\xBF\xBD"
                  "i");

        // The room's list gives the own seat the same bad balance: its panel shows the one held.
        server.send(std::string("1400{") + kRoom + "}", connection);
        ASSERT_TRUE(waitForRequest(5, connection));
        server.send(std::string("1500{") + kRoom + R"(,"playerid":"acc-own","username":"Asha"})", connection);
        ASSERT_TRUE(waitForRequest(10, connection));
        server.send(std::string("1:00{") + kRoom +
                        R"(,"players":[{"playerid":"acc-own","playername":"Asha",)" + R"("playerscore":)" +
                        c.score + "}]}",
                    connection);
        ASSERT_TRUE(runUntil([&] { return scene() && !scene()->roomPlayers().empty(); }, 5));
        engine::ui::Layout* panel = scene()->seatPanel(0);
        ASSERT_NE(panel, nullptr);
        auto* coins = panel->childByTag<engine::Label>(gamePlayScene::kPanelCoinTag);
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->string(), "26K");
        Pawnloom::Client::getInstance()->disconnect();
        runFor(0.1);
    }
}

TEST_F(ScriptedServerTest, AJoinWithoutARoomIdShowsTheAlertAndSubscribesNothing) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    answerLogin(0);
    ASSERT_TRUE(waitForRequest(4));
    server.send(
        R"(1400{"roomid":"","turntime":30,"minuser":2,"maxuser":2,"isactive":false,"privatecode":0})");
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 5));
    EXPECT_NE(text("Server Connection Failed!!\n Try Again"), nullptr);
    EXPECT_FALSE(hasSent(5));
}

TEST_F(ScriptedServerTest, AnEmptyLiveRoomShowsTheToastAndSignsOutTenSecondsLater) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    subscribeAlone();
    server.send(std::string("1:00{") + kRoom + R"(,"players":[]})");
    ASSERT_TRUE(runUntil([&] { return text("Player isn't available!!") != nullptr; }, 5));
    const double shown = stage.time();
    // Not before its time; then the frame's arrival at the server is a real-time wait.
    EXPECT_FALSE(runUntil([&] { return hasSent(13); }, 9.8));
    ASSERT_TRUE(runUntilAnswered([&] { return hasSent(13); }, 2.2));
    EXPECT_NEAR(stage.time() - shown, 10.0, 0.2);
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
    EXPECT_TRUE(settings.getBoolForKey(keys::singout));
}

TEST_F(ScriptedServerTest, AForgedMoveFromOutsideTheRoomOrForAnotherSeatIsNotPlayed) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    startWithPeer();
    ASSERT_EQ(match->ownSeat(), 0);
    ASSERT_EQ(match->currentTurn(), 0);
    // A stranger, then the peer claiming the own seat, then a move text out of range.
    server.send(
        R"(2800{"sender":"intruder","movedata":"2|6|1|0|1|8|0|1","nextturn":"p2","id":"room-7","emptyturn":[0,0],"nextturnindex":1})");
    server.send(
        R"(2800{"sender":"p2","movedata":"1|6|0|0|1|6|0|0","nextturn":"p2","id":"room-7","emptyturn":[0,0],"nextturnindex":1})");
    server.send(
        R"(2800{"sender":"p2","movedata":"2|9|1|0|1|8|0|1","nextturn":"p2","id":"room-7","emptyturn":[0,0],"nextturnindex":1})");
    server.send(
        R"(2800{"sender":"p2","movedata":"2|6|1|0|1|8|0|1","nextturn":"p2","id":"room-9","emptyturn":[0,0],"nextturnindex":1})");
    runFor(3);
    EXPECT_EQ(match->currentTurn(), 0);
    for (int token = 0; token < 4; ++token) {
        EXPECT_TRUE(match->match()->token(0, token).inYard());
        EXPECT_TRUE(match->match()->token(1, token).inYard());
    }
    // The peer's own move for its own seat is played.
    server.send(
        R"(2800{"sender":"p2","movedata":"2|6|1|0|1|8|0|1","nextturn":"p2","id":"room-7","emptyturn":[0,0],"nextturnindex":1})");
    ASSERT_TRUE(runUntil([&] { return !match->match()->token(1, 0).inYard(); }, 3));
    EXPECT_EQ(match->currentTurn(), 1);
}

TEST_F(ScriptedServerTest, ASignOutNoticeForAnotherRoomGivesNoWin) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    startWithPeer();
    const int chips = settings.getIntegerForKey(keys::availablechips);
    server.send(
        R"(2200{"roomid":"room-9","leftuserplayerid":"p2","playername":"Ravi","activeplayercount":1,"players":[],"emptyturn":[0,0]})");
    server.send(
        R"(2200{"roomid":"room-7","leftuserplayerid":"someone","playername":"X","activeplayercount":1,"players":[],"emptyturn":[0,0]})");
    runFor(2);
    EXPECT_EQ(match->winnerPanel(), nullptr);
    EXPECT_TRUE(match->hasStarted());
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), chips);
    // The opponent's own notice for this room ends the match in the player's favour.
    server.send(
        R"(2200{"roomid":"room-7","leftuserplayerid":"p2","playername":"Ravi","activeplayercount":1,"players":[],"emptyturn":[0,0]})");
    ASSERT_TRUE(runUntil([&] { return match->winnerPanel() != nullptr; }, 3));
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), chips + 2000);
    EXPECT_EQ(settings.getValueForKey(keys::PLAYER_WINNER_REASON), "has left the game!!");
}

TEST_F(ScriptedServerTest, APersonWhoFillsTheRoomBeforeTheComputerSeatLeavesNoComputerSeat) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    subscribeAlone();
    // The person's subscription follows the room's list in the same read, well before the 0.5 s of the
    // computer seat.
    server.send(
        std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "]}" + "1500{" + kRoom +
        R"(,"playerid":"p2","username":"Ravi","playervirtual":0,"playerimageurl":"usr5.png","playerboxtype":2})");
    ASSERT_TRUE(runUntil([&] { return match->roomPlayers().size() == 2; }, 3));
    runFor(1.5);
    EXPECT_FALSE(hasSent(32));
    EXPECT_FALSE(match->computerSeatPresent());
    EXPECT_FALSE(settings.getBoolForKey(keys::virtualplayer));
    EXPECT_TRUE(received(9));
}

TEST_F(ScriptedServerTest, TheFeeIsChargedOnceAndNeverFromABalanceBelowIt) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    startWithPeer();
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    EXPECT_EQ(match->pot(), 2000);
    EXPECT_EQ(match->potLabel()->string(), "2000");
    server.send(
        R"(2400{"id":"room-7","sender":"acc-own","nextturn":"acc-own","nextturnindex":0,"playersize":2})");
    runFor(1.5);
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    int scorePushes = 0;
    for (const scripted::SentFrame& frame : sent())
        if (frame.code == 17) {
            ++scorePushes;
            EXPECT_NE(frame.json.find("9000"), std::string::npos) << frame.json;
        }
    EXPECT_EQ(scorePushes, 1);
    EXPECT_EQ(settings.getIntegerForKey(keys::playedgame), 5 + 1);
    EXPECT_EQ(match->currentTurn(), 0);
}

TEST_F(ScriptedServerTest, ABalanceBelowTheFeeIsNotChargedAndShowsNoPot) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    subscribeAlone();
    // The server's balance is what the device holds after the login.
    settings.setIntegerForKey(keys::availablechips, 600);
    server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "," + kPeer + "]}");
    ASSERT_TRUE(waitForRequest(9));
    server.send(
        R"(2400{"id":"room-7","sender":"acc-own","nextturn":"acc-own","nextturnindex":0,"playersize":2})");
    ASSERT_TRUE(runUntil([&] { return match->hasStarted(); }, 5));
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 600);
    EXPECT_EQ(match->pot(), 0);
    EXPECT_FALSE(hasSent(17));
}

TEST_F(ScriptedServerTest, ARoomThisSceneDidNotAskForIsNotJoined) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    answerLogin(0);
    ASSERT_TRUE(waitForRequest(4));
    server.send(std::string("2100{") + kRoom + "}");
    runFor(1);
    EXPECT_FALSE(hasSent(2));
    // No room to join: this scene makes one, once, and joins it when the server reports it.
    server.send(R"(1420{"roomid":""})");
    ASSERT_TRUE(waitForRequest(6));
    server.send(std::string("2100{") + kRoom + "}");
    ASSERT_TRUE(waitForRequest(2));
    server.send(R"(1220{"roomid":""})");
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 3));
    int creations = 0;
    for (const scripted::SentFrame& frame : sent()) creations += frame.code == 6;
    EXPECT_EQ(creations, 1);
}

TEST_F(ScriptedServerTest, APeersUnknownCountryPictureAndLongNameShowSafely) {
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    subscribeAlone();
    // Twelve characters of two bytes each, a country past the table, a picture over plain http.
    const std::string peer =
        R"({"playerid":"p2","playername":"ÄÖÜßÄÖÜßÄÖÜß","playerimageurl":"http://example.com/a.png",)"
        R"("playercountry":"300.png","playerscore":8000,"playerboxtype":2})";
    server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "," + peer + "]}");
    ASSERT_TRUE(runUntil([&] { return match->seatPanel(1)->isVisible(); }, 3));
    engine::ui::Layout* panel = match->seatPanel(1);
    auto* name = panel->childByTag<engine::Label>(gamePlayScene::kPanelNameTag);
    EXPECT_EQ(name->string(), "ÄÖÜßÄÖÜßÄÖ..");
    // The right seat's name starts right of the middle of its panel: a long one still ends on the screen.
    EXPECT_LE(name->worldBoundingBox().maxX(), stage.visibleOrigin().x + stage.visibleSize().width);
    EXPECT_GT(name->worldBoundingBox().size.width, 0.75f * name->contentSize().width) << "still readable";
    EXPECT_EQ(panel->childByTag(gamePlayScene::kPanelPictureTag)->describePicture(), "user.png");
    EXPECT_EQ(panel->childByTag(gamePlayScene::kRemotePictureTag), nullptr);
    // The fallback flag's country.
    const std::string fallback = countryNames[countries::kFallback];
    ASSERT_LE(fallback.size(), 10u);
    EXPECT_EQ(driver.findAllByText(fallback).size(), 1u) << fallback;
}

// The match scene replaced by another scene mid-match, as a host switching screens does, while the server
// goes on sending for the room: what comes after reaches the listener that took over and nothing reaches the
// scene that has gone (a freed scene would act on it: a menu, a pot, a win).
TEST_F(ScriptedServerTest, AReplacedSceneHearsNothingMoreWhileTheServerKeepsSending) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    engine::WeakRef<gamePlayScene> match(scene());
    ASSERT_NE(match.get(), nullptr);
    const int chips = settings.getIntegerForKey(keys::availablechips);
    const int wins = settings.getIntegerForKey(keys::playergamewin);
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    ASSERT_NE(client, nullptr);
    // The next screen listens to room creations only; every other slot still names the match scene.
    Pawnloom::Testing::RecordingListener next;
    client->setZoneRequestListener(&next);
    engine::Scene* elsewhere = engine::Scene::create();
    elsewhere->setName("elsewhere");
    stage.replaceScene(elsewhere);
    runFor(0.1);
    ASSERT_EQ(match.get(), nullptr);
    ASSERT_EQ(client->connectionState, Pawnloom::StateConnected);

    // A chat, a relayed move, a start, the peer's sign-out (a win and a pot for a scene still there), then a
    // room creation's answer: read in order after all of them, it reaches the next screen.
    server.send(R"(2900{"chat":"Good luck","sender":"p2","sendername":"Ravi"})");
    server.send(
        R"(2800{"sender":"p2","movedata":"2|6|1|0|1|8|0|1","nextturn":"acc-own","id":"room-7","emptyturn":[0,0],"nextturnindex":0})");
    server.send(R"(2400{"id":"room-7","sender":"p2","nextturn":"p2","nextturnindex":1,"playersize":2})");
    server.send(
        R"(2200{"roomid":"room-7","leftuserplayerid":"p2","playername":"Ravi","activeplayercount":1,"players":[],"emptyturn":[0,0]})");
    server.send(std::string("1600{") + kRoom + "}");
    ASSERT_TRUE(runUntil([&] { return !next.calls.empty(); }, 5));
    EXPECT_EQ(next.calls.front(), "onCreateRoomDone");
    runFor(1.5);

    ASSERT_NE(stage.runningScene(), nullptr);
    EXPECT_EQ(stage.runningScene()->name(), "elsewhere");
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), chips);
    EXPECT_EQ(settings.getIntegerForKey(keys::playergamewin), wins);
    EXPECT_EQ(settings.getValueForKey(keys::PLAYER_WINNER_REASON), "");
    client->setZoneRequestListener(nullptr);
}

// A host that brings only its own ad network (the other kits silent) still gets the match's banners, and the
// scene stops listening to it when it goes.
TEST_F(ScriptedServerTest, AnAdNetworkAloneGetsTheBannersAndLosesTheSceneAsListener) {
    kits::Kits::install({.ads = &kits.ads()});
    ASSERT_FALSE(kits::Kits::installed());
    ASSERT_NE(start(), nullptr);
    const auto shown = journal.entriesFor("ads.show");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::get<std::string>(shown.front().args.at(0)), app::kitnames::kMenuBanner);
    EXPECT_FALSE(journal.entriesFor("ads.setListener").empty());
    EXPECT_TRUE(journal.entriesFor("ads.removeListener").empty());
    stage.replaceScene(engine::Scene::create());
    runFor(0.1);
    EXPECT_EQ(journal.entriesFor("ads.removeListener").size(), 1u);
}

}  // namespace
