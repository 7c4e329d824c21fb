// The guards of the online match at their boundaries, against a loopback server that writes the room's
// frames: counts, delays and texts as the player sees them, what the store holds and what the server gets.
// The player "Asha" (acc-own) sits in seat 0 against "Ravi" (p2) in seat 1.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ScriptedRoomFixture.h"
#include "engine/render/Label.h"
#include "engine/services/Random.h"
#include "net/wire/RequestCode.h"
#include "online/MatchToast.h"
#include "online/OnlineAlert.h"
#include "online/QuitDialog.h"
#include "online/WinnerPanel.h"

namespace {

using scripted::kOwn;
using scripted::kPeer;
using scripted::kRoom;
namespace keys = app::keys;

constexpr const char* kOwnDropped = "Sorry! You have skipped 3 \n turns.You are disconnected.";

class MatchGuards : public ScriptedRoomTest {
  protected:
    // A move the server relays, from SENDER, handing the turn to NEXT.
    void relay(const std::string& sender, const std::string& moveData, int next,
               const std::string& emptyTurn = "[0,0]") {
        server.send(R"(2800{"id":"room-7","sender":")" + sender + R"(","nextturn":"x","nextturnindex":)" +
                        std::to_string(next) + R"(,"emptyturn":)" + emptyTurn + R"(,"movedata":")" +
                        moveData + R"("})",
                    connection_);
    }
    // The server's notice that LEFT has left room-7, with the room's skipped-turn counts.
    void signOutNotice(const std::string& left, const std::string& emptyTurn) {
        server.send(R"(2200{"roomid":"room-7","leftuserplayerid":")" + left +
                        R"(","playername":"X","activeplayercount":1,"players":[],"emptyturn":)" + emptyTurn +
                        "}",
                    connection_);
    }
    // Every move this device sent since the last call is relayed back to it, with the turn staying at seat 0.
    void relayOwnMoves() {
        const std::vector<scripted::SentFrame> frames = sent(connection_);
        for (; relayed_ < frames.size(); ++relayed_) {
            const scripted::SentFrame& frame = frames[relayed_];
            if (frame.code != Pawnloom::RequestSendMove) continue;
            const std::string key = R"("moveData":")";
            const std::size_t at = frame.json.find(key);
            if (at == std::string::npos) continue;
            const std::size_t from = at + key.size();
            relay("acc-own", frame.json.substr(from, frame.json.find('"', from) - from), 0);
        }
    }
    // Starts the scene again on the server's next connection, signs in and joins room-7 (ROOM: its room
    // members) alone; the scene then asks for the room's live information.
    void joinOnNextConnection(const std::string& room = kRoom) {
        connection_ = server.connections();
        relayed_ = 0;
        ASSERT_NE(start(), nullptr);
        answerLogin(0, connection_);
        ASSERT_TRUE(waitForRequest(Pawnloom::RequestJoinRoomInUserRange, connection_));
        server.send("1400{" + room + "}", connection_);
        ASSERT_TRUE(waitForRequest(Pawnloom::RequestSubscribeRoom, connection_));
        server.send("1500{" + room + R"(,"playerid":"acc-own","username":"Asha"})", connection_);
        ASSERT_TRUE(waitForRequest(Pawnloom::RequestGetLiveRoomInfo, connection_));
    }
    // Then the room lists the peer too, the server starts the match and the first turn is the player's.
    void startWithPeerIn(const std::string& room = kRoom) {
        server.send("1:00{" + room + R"(,"players":[)" + kOwn + "," + kPeer + "]}", connection_);
        ASSERT_TRUE(waitForRequest(Pawnloom::RequestStartGame, connection_));
        server.send(
            R"(2400{"id":"room-7","sender":"acc-own","nextturn":"acc-own","nextturnindex":0,"playersize":2})",
            connection_);
        ASSERT_TRUE(runUntil([&] { return scene() && scene()->hasStarted(); }, 5));
    }
    // Plays the own seat with three tokens home and the last one a square short, the server relaying each
    // move back, until the fourth token is home and the winner panel is up.
    bool winByTokensHome() {
        gamePlayScene* match = scene();
        match->setPositions({{56, 56, 56, 55}, {-1, -1, -1, -1}});
        return runUntil(
            [&] {
                relayOwnMoves();
                engine::ui::Button* dice = match->diceButton();
                if (dice && dice->isTouchEnabled()) tap(dice);
                return match->winnerPanel() != nullptr;
            },
            400);
    }
    std::size_t sentCount(int code) {
        std::size_t count = 0;
        for (const scripted::SentFrame& frame : sent())
            if (frame.code == code) ++count;
        return count;
    }

    engine::Node* star(int seat, int n) const {
        return scene()->seatPanel(seat)->childByTag(gamePlayScene::kFirstStarTag - 1 + n);
    }
    static bool isRed(engine::Node* node) {
        const engine::Color3B colour = node->color();
        return colour.r == 255 && colour.g == 0 && colour.b == 0;
    }
    std::string alertText() const {
        OnlineAlert* alert = scene() ? scene()->alertPanel() : nullptr;
        return alert ? alert->alertMessageLabel()->string() : std::string();
    }

    std::size_t relayed_ = 0;
    // The connection the frames above go to: a test that starts the scene again moves it on.
    std::size_t connection_ = 0;
};

// The server's skipped-turn counts come with every move; the toast and the red star show only when the
// count of the seat that just played has gone up, never for counts equal to (or below) the stored ones.
TEST_F(MatchGuards, TheSkippedTurnToastShowsOnlyWhenTheCountOfTheSeatThatPlayedRises) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    runFor(1);
    struct Step {
        const char* moveData;
        int next;
        const char* emptyTurn;
        const char* toast;  // null: none
        int starSeat;       // the star that turns red, or -1
        int starCount;
    };
    const Step steps[] = {
        {"1|3|0|-1|0|0|100|0", 1, "[0,0]", nullptr, -1, 0},  // counts equal: no toast
        {"2|100|1|-1|0|0|100|1", 0, "[0,1]", "OPPONENT HAS \n SKIPPED THE TURN!!", 1, 1},
        {"1|2|0|-1|0|0|100|0", 1, "[0,1]", nullptr, -1, 0},  // the other seat's count: not this seat's
        {"2|4|1|-1|0|0|100|1", 0, "[0,1]", nullptr, -1, 0},  // equal to the stored one
        {"1|100|0|-1|0|0|100|0", 1, "[1,1]", "YOU HAVE SKIPPED THE TURN!!", 0, 1},
        {"2|100|1|-1|0|0|100|1", 0, "[1,0]", nullptr, -1, 0},  // below the stored one
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.moveData + std::string(" ") + step.emptyTurn);
        relay(step.next == 1 ? "acc-own" : "p2", step.moveData, step.next, step.emptyTurn);
        ASSERT_TRUE(runUntil([&] { return scene()->currentTurn() == step.next; }, 3));
        for (const char* toast : {"YOU HAVE SKIPPED THE TURN!!", "OPPONENT HAS \n SKIPPED THE TURN!!"})
            EXPECT_EQ(text(toast) != nullptr, step.toast && std::string(step.toast) == toast) << toast;
        if (step.toast) {
            // The opponent's warning is a wider, taller bar; the star pulses to twice its size and back.
            engine::Node* bar = scene()->childByTag(MatchToast::kTag);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->contentSize().height, step.starSeat == 1 ? 40 : MatchToast::kHeight);
            engine::Node* marker = star(step.starSeat, step.starCount);
            EXPECT_TRUE(isRed(marker));
            runFor(0.5);
            EXPECT_NEAR(marker->scale(), 2.0f, 0.1f);
            runFor(0.5);
            EXPECT_NEAR(marker->scale(), 1.0f, 0.1f);
        }
        runFor(3.2);
    }
    EXPECT_FALSE(isRed(star(0, 2)));
    EXPECT_FALSE(isRed(star(1, 2)));
}

// Before the start the opponent's leaving ends the search: the toast, then a second later this player's
// own sign-out, and the disconnection takes the scene to the menu. No fee, no pot, no winner.
TEST_F(MatchGuards, AnOpponentWhoLeavesBeforeTheStartIsFollowedOutOneSecondLater) {
    ASSERT_NE(start(), nullptr);
    subscribeAlone();
    server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "," + kPeer + "]}");
    ASSERT_TRUE(waitForRequest(Pawnloom::RequestStartGame));
    signOutNotice("p2", "[0,0]");
    ASSERT_TRUE(runUntil([&] { return text("Opponent Player has left!") != nullptr; }, 3));
    const double toastAt = stage.time();
    runUntil([&] { return settings.getBoolForKey(keys::singout); }, 2);
    EXPECT_NEAR(stage.time() - toastAt, 1.0, 0.05);
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 1));
    EXPECT_TRUE(
        runUntilAnswered([&] { return hasSent(Pawnloom::RequestSignOut, R"("playerid":"acc-own")"); }, 1));
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 10000);
    EXPECT_EQ(settings.getValueForKey(keys::PLAYER_WINNER_REASON), "");
}

// A win by bringing the fourth token home on this device: the winner panel holds the scene through no
// disconnection of its own, and its Back goes to the menu at the first press.
TEST_F(MatchGuards, TheWinnerPanelsBackAfterAWinByTokensHomeGoesToTheMenuAtTheFirstPress) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    gamePlayScene* match = scene();
    ASSERT_TRUE(winByTokensHome());
    auto* panel = dynamic_cast<WinnerPanel*>(match->winnerPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->playerWon());
    EXPECT_EQ(match->match()->token(0, 3).pathPosition, 56);
    runFor(1.5);
    EXPECT_FALSE(menuIsRunning());
    ASSERT_TRUE(tap(panel->backButton()));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 0.5));
}

// The server gone while the winner panel is up: no alert comes over the result, and the panel's Back still
// leaves at the first press (the loss was the disconnection that ends the panel's hold).
TEST_F(MatchGuards, AServerGoneUnderTheWinnerPanelLeavesThePanelAndItsBack) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    ASSERT_TRUE(winByTokensHome());
    auto* panel = dynamic_cast<WinnerPanel*>(scene()->winnerPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(settings.getIntegerForKey(keys::availablechips), 11000);
    server.drop();
    ASSERT_TRUE(runUntil([&] { return !Pawnloom::Client::getInstance()->hasSocket(); }, 2));
    runFor(1);
    EXPECT_EQ(alertText(), "");
    EXPECT_FALSE(menuIsRunning());
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 11000);
    ASSERT_TRUE(tap(panel->backButton()));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 0.5));
}

// The hand-over waits for the board to show the move: 0.15 s for a token that has just left its yard,
// else 1.4 s for dice 1 and 2, 2.0 s for 3 and 4, and 2.9 s for 5, 6 and a timed-out turn (100). The clock
// of the seat taking the turn restarts after the wait.
TEST_F(MatchGuards, TheHandOverWaitsByTheDiceValue) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    ASSERT_TRUE(runUntil([&] { return turnRing(0) != nullptr; }, 2));
    struct Case {
        const char* moveData;
        double wait;
    };
    const Case cases[] = {
        {"2|1|1|-1|0|0|100|1", 1.4},   {"2|2|1|-1|0|0|100|1", 1.4}, {"2|3|1|-1|0|0|100|1", 2.0},
        {"2|4|1|-1|0|0|100|1", 2.0},   {"2|5|1|-1|0|0|100|1", 2.9}, {"2|6|1|-1|0|0|100|1", 2.9},
        {"2|100|1|-1|0|0|100|1", 2.9}, {"2|6|1|0|13|8|0|1", 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveData);
        relay("p2", c.moveData, 0);
        // The ring goes the moment the move is in.
        ASSERT_TRUE(runUntil([&] { return turnRing(0) == nullptr; }, 3));
        const double in = stage.time();
        ASSERT_TRUE(runUntil([&] { return turnRing(0) != nullptr; }, 4));
        EXPECT_NEAR(stage.time() - in, c.wait, 0.04);
        EXPECT_EQ(scene()->turnClock(), 100);
        runFor(1);
    }
}

// The entry fee is charged from a balance that covers it, to the last coin, and the match plays; one coin
// less is not charged and shows no pot.
TEST_F(MatchGuards, ABalanceEqualToTheFeeIsChargedAndPlaysAndOneCoinLessIsNot) {
    struct Case {
        int stakeRoom;
        int balance;
        int after;
        const char* pot;
    };
    for (const Case& c : {Case{0, 1000, 0, "2000"}, Case{0, 999, 999, "0"}, Case{2, 3000, 0, "6000"},
                          Case{2, 2999, 2999, "0"}}) {
        SCOPED_TRACE(std::to_string(c.stakeRoom) + ": " + std::to_string(c.balance));
        handOverPublic("Asha", 1, 10000, c.stakeRoom);
        settings.setBoolForKey(keys::balanceunsynced, false);
        ASSERT_NO_FATAL_FAILURE(joinOnNextConnection());
        // The balance the login left: the server's own is not what is under test here.
        settings.setIntegerForKey(keys::availablechips, c.balance);
        ASSERT_NO_FATAL_FAILURE(startWithPeerIn());
        runFor(1.2);
        EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), c.after);
        EXPECT_EQ(scene()->potLabel()->string(), c.pot);
        EXPECT_EQ(hasSent(Pawnloom::RequestUpdateScore, {}, connection_), c.after != c.balance);
        // It plays: the first turn is the player's.
        EXPECT_TRUE(scene()->diceButton()->isTouchEnabled());
        Pawnloom::Client::getInstance()->disconnect();
        ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 1));
    }
}

// Joining a private room by a code no room has: the first join and two retries, then the alert.
TEST_F(MatchGuards, APrivateCodeNoRoomHasIsTriedThreeTimesBeforeTheAlert) {
    settings.setBoolForKey(keys::hasmultiplayer, false);
    settings.setBoolForKey(keys::hasprivatemultiplayer, true);
    settings.setIntegerForKey(keys::room_private_mode, 1);
    settings.setIntegerForKey(keys::room_private_code, 4321);
    ASSERT_NE(start(), nullptr);
    answerLogin(0);
    for (std::size_t join = 1; join <= 3; ++join) {
        ASSERT_TRUE(
            runUntilAnswered([&] { return sentCount(Pawnloom::RequestJoinRoomInUserRange) == join; }, 3));
        EXPECT_EQ(alertText(), "") << "join " << join;
        server.send(R"(1430{"result":3})");
    }
    ASSERT_TRUE(runUntil([&] { return !alertText().empty(); }, 3));
    EXPECT_EQ(alertText(), "Sorry! Room code is invalid.");
    runFor(1);
    EXPECT_EQ(sentCount(Pawnloom::RequestJoinRoomInUserRange), 3u);
    EXPECT_FALSE(hasSent(Pawnloom::RequestCreateTurnRoom));
    EXPECT_TRUE(hasSent(Pawnloom::RequestJoinRoomInUserRange, R"("privatecode":4321)"));
}

// No start within 60 s of the scene: the toast, 0.9 s, then the computer seat's sign-out and the player's,
// in that order, and the menu.
TEST_F(MatchGuards, TheSixtySecondSearchLimitSignsOutTheComputerSeatAndThenThePlayer) {
    ASSERT_NE(start(), nullptr);
    const double started = stage.time();
    subscribeAlone();
    server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "]}");
    ASSERT_TRUE(waitForRequest(Pawnloom::RequestCreateSystemPlayer));
    // The server seats the computer; the start it is then asked for never comes.
    server.send(std::string("1500{") + kRoom +
                R"(,"playerid":"cpu-9","username":"Mina","playervirtual":1,"playerboxtype":2})");
    ASSERT_TRUE(waitForRequest(Pawnloom::RequestStartGame));
    ASSERT_TRUE(scene()->computerSeatPresent());
    ASSERT_TRUE(runUntil([&] { return text("Internet is too slow!") != nullptr; }, 61));
    EXPECT_NEAR(stage.time() - started, gamePlayScene::kSearchLimitSeconds, 0.05);
    EXPECT_TRUE(settings.getBoolForKey(keys::virtualplayer));
    runUntil([&] { return settings.getBoolForKey(keys::singout); }, 2);
    EXPECT_NEAR(stage.time() - started, gamePlayScene::kSearchLimitSeconds + 0.9, 0.05);
    EXPECT_FALSE(settings.getBoolForKey(keys::virtualplayer));
    // Both went in the frame that stored the sign-out, the player's last.
    ASSERT_TRUE(received(Pawnloom::RequestSignOut, R"("playerid":"acc-own")"));
    const std::size_t computer = frameIndex(Pawnloom::RequestSignOut, R"("playerid":"cpu-9")");
    const std::size_t player = frameIndex(Pawnloom::RequestSignOut, R"("playerid":"acc-own")");
    ASSERT_NE(computer, kNotSent);
    ASSERT_NE(player, kNotSent);
    EXPECT_LT(computer, player);
    EXPECT_FALSE(settings.getBoolForKey(keys::virtualplayer));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 1));
}

// After the search every screen of the match has a way out: the back key opens the quit dialog and its YES
// leads to the menu, on the board, under each alert and on the winner panel. The server's drop of this
// player shows its alert at three skipped turns, not two; a drop at fewer leaves no alert, but the back key.
TEST_F(MatchGuards, OnEveryScreenAfterTheSearchTheBackKeyOpensTheQuitDialogWhoseYesLeaves) {
    struct Case {
        const char* screen;
        std::function<void()> reach;
        const char* alert;  // the alert up under the dialog, or ""
        bool winnerPanel;
    };
    const Case cases[] = {
        {"the board", [] {}, "", false},
        {"dropped at three skipped turns", [&] { signOutNotice("acc-own", "[3,0]"); }, kOwnDropped, false},
        {"dropped at two", [&] { signOutNotice("acc-own", "[2,0]"); }, "", false},
        {"dropped with none", [&] { signOutNotice("acc-own", "[0,1]"); }, "", false},
        {"the winner panel after the server's last move",
         [&] { relay("p2", "2|6|1|-1|0|0|100|0|1111|0", 1); }, "", true},
        {"the winner panel after a last move that fills its last field otherwise",
         [&] { relay("p2", "2|6|1|-1|0|0|100|0|1111|7", 1); }, "", true},
        {"the winner panel after the own fourth token home", [&] { ASSERT_TRUE(winByTokensHome()); }, "",
         true},
        {"the winner panel after the opponent left", [&] { signOutNotice("p2", "[0,0]"); }, "", true},
        {"the connection alert", [&] { server.drop(connection_); }, gamePlayScene::kConnectionFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_NO_FATAL_FAILURE(joinOnNextConnection());
        ASSERT_NO_FATAL_FAILURE(startWithPeerIn());
        runFor(1.2);
        gamePlayScene* match = scene();
        c.reach();
        runFor(2);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_EQ(match->winnerPanel() != nullptr, c.winnerPanel);
        EXPECT_FALSE(menuIsRunning());

        driver.pressBack();
        QuitDialog* dialog = match->quitDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisibleInTree());
        ASSERT_TRUE(tap(dialog->yesButton()));
        EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 1.5));
        if (!menuIsRunning()) return;
        server.drop(connection_);
    }
}

// The room full, the start is asked for at the start check 0.2 s later, and the stake coins fly 0.9 s after
// that.
TEST_F(MatchGuards, TheStartIsAskedForAtTheStartCheckAndTheStakeCoinsFlyNineTenthsOfASecondLater) {
    ASSERT_NE(start(), nullptr);
    subscribeAlone();
    server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "," + kPeer + "]}");
    ASSERT_TRUE(runUntil([&] { return scene()->roomPlayers().size() == 2; }, 3));
    const double full = stage.time();
    engine::Node* search = scene()->childByTag(gamePlayScene::kSearchLayerTag);
    ASSERT_NE(search, nullptr);
    engine::Node* coin = search->childByTag(gamePlayScene::kOwnStakeCoinTag);
    ASSERT_NE(coin, nullptr);
    ASSERT_FALSE(coin->isVisible());
    runUntil([&] { return coin->isVisible(); }, 2);
    EXPECT_NEAR(stage.time() - full, 0.2 + 0.9, 0.05);
    EXPECT_TRUE(runUntilAnswered([&] { return hasSent(Pawnloom::RequestStartGame); }, 1));
}

// A token the opponent moved reaches its square on this board 0.95 s after the move came in.
TEST_F(MatchGuards, TheOpponentsTokenMoveIsPlayedOnTheBoardNineteenTwentiethsOfASecondLater) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    relay("p2", "2|6|1|0|13|8|0|1", 1);
    ASSERT_TRUE(runUntil([&] { return scene()->currentTurn() == 1; }, 3));
    const double in = stage.time();
    ASSERT_TRUE(runUntil([&] { return !scene()->match()->token(1, 0).inYard(); }, 3));
    EXPECT_NEAR(stage.time() - in, 0.95, 0.04);
    EXPECT_EQ(scene()->match()->token(1, 0).pathPosition, 0);
}

// With three tokens home and one on the track every roll moves that token by itself, 1.0 s after the roll.
TEST_F(MatchGuards, TheOnlyTokenThatCanMoveMovesByItselfOneSecondAfterTheRoll) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    gamePlayScene* match = scene();
    match->setPositions({{56, 56, 56, 10}, {-1, -1, -1, -1}});
    ASSERT_TRUE(runUntil([&] { return match->diceButton()->isTouchEnabled(); }, 3));
    ASSERT_TRUE(tap(match->diceButton()));
    const double rolled = stage.time();
    ASSERT_TRUE(runUntil([&] { return match->match()->token(0, 3).pathPosition != 10; }, 3));
    EXPECT_NEAR(stage.time() - rolled, 1.0, 0.05);
    EXPECT_FALSE(match->tokenButton(0, 3)->isTouchEnabled()) << "nothing was left to tap";
}

// The server's last move: the seats sign out at once and the winner panel follows 0.7 s later.
TEST_F(MatchGuards, TheServersLastMoveSignsOutAtOnceAndShowsTheWinnerSevenTenthsOfASecondLater) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    relay("p2", "2|6|1|-1|0|0|100|1|1111|0", 1);
    ASSERT_TRUE(runUntil([&] { return settings.getBoolForKey(keys::singout); }, 3));
    const double in = stage.time();
    EXPECT_EQ(scene()->winnerPanel(), nullptr);
    ASSERT_TRUE(runUntil([&] { return scene()->winnerPanel() != nullptr; }, 2));
    EXPECT_NEAR(stage.time() - in, 0.7, 0.05);
    auto* panel = dynamic_cast<WinnerPanel*>(scene()->winnerPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->playerWon());
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000) << "a loss credits nothing";
    EXPECT_TRUE(runUntilAnswered([&] { return hasSent(Pawnloom::RequestSignOut); }, 1));
}

// A room that has lost its id by the start: the toast, and the player's sign-out a second later.
TEST_F(MatchGuards, AStartWithoutARoomIdSaysTheOpponentHasLeftAndSignsOutASecondLater) {
    ASSERT_NE(start(), nullptr);
    subscribeAlone();
    server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "]}");
    // The peer's subscription names no room.
    server.send(R"(1500{"playerid":"p2","username":"Ravi","playervirtual":0,"playerboxtype":2})");
    ASSERT_TRUE(runUntil([&] { return text("Opponent has left!") != nullptr; }, 3));
    const double toastAt = stage.time();
    EXPECT_FALSE(hasSent(Pawnloom::RequestStartGame));
    runUntil([&] { return settings.getBoolForKey(keys::singout); }, 2);
    EXPECT_NEAR(stage.time() - toastAt, 1.0, 0.05);
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 1));
}

// The opponent dropped by the server: three skipped turns are its running out, with the skipped-turn
// warning; fewer are a plain leaving.
TEST_F(MatchGuards, AnOpponentDroppedAtThreeSkippedTurnsRanOutAndAtTwoLeft) {
    struct Case {
        const char* emptyTurn;
        bool ranOut;
    };
    for (const Case& c : {Case{"[0,3]", true}, Case{"[0,2]", false}}) {
        SCOPED_TRACE(c.emptyTurn);
        ASSERT_NO_FATAL_FAILURE(joinOnNextConnection());
        ASSERT_NO_FATAL_FAILURE(startWithPeerIn());
        runFor(1.2);
        gamePlayScene* match = scene();
        signOutNotice("p2", c.emptyTurn);
        ASSERT_TRUE(runUntil([&] { return match->winnerPanel() != nullptr; }, 2));
        // The skipped-turn warning comes first; the toast bar it takes keeps the drop's own toast off.
        EXPECT_EQ(text("OPPONENT HAS \n SKIPPED THE TURN!!") != nullptr, c.ranOut);
        EXPECT_EQ(settings.getValueForKey(keys::PLAYER_WINNER_REASON),
                  c.ranOut ? "has ran out!!" : "has left the game!!");
        auto* panel = dynamic_cast<WinnerPanel*>(match->winnerPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->playerWon());
        ASSERT_TRUE(tap(panel->backButton()));
        ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 1));
    }
}

// The computer seat takes a colour the player does not have, never the fourth, and its panel shows a
// balance between 7K and 25K rather than the 25000 of its record.
TEST_F(MatchGuards, TheComputerSeatTakesAnotherOfTheFirstThreeColoursAndShowsABalanceFrom7KTo25K) {
    engine::Random::shared().seed(5);
    std::vector<std::string> shown;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(joinOnNextConnection());
        server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "]}", connection_);
        ASSERT_TRUE(waitForRequest(Pawnloom::RequestCreateSystemPlayer, connection_));
        const std::size_t request = frameIndex(Pawnloom::RequestCreateSystemPlayer, {}, connection_);
        const std::string json = sent(connection_)[request].json;
        const std::size_t box = json.find(R"("playerboxtype":)");
        ASSERT_NE(box, std::string::npos) << json;
        const int colour = json[box + 16] - '0';
        EXPECT_TRUE(colour == 0 || colour == 2) << "own colour 1: " << json;
        server.send(std::string("1500{") + kRoom +
                        R"(,"playerid":"cpu-1","username":"Mina","playervirtual":1,"playerscore":25000,)" +
                        R"("playerboxtype":)" + std::to_string(colour) + "}",
                    connection_);
        ASSERT_TRUE(runUntil([&] { return scene()->roomPlayers().size() == 2; }, 3));
        auto* coins = scene()->seatPanel(1)->childByTag<engine::Label>(gamePlayScene::kPanelCoinTag);
        ASSERT_NE(coins, nullptr);
        const std::string label = coins->string();
        ASSERT_FALSE(label.empty());
        EXPECT_EQ(label.back(), 'K') << label;
        const double thousands = std::stod(label);
        EXPECT_GE(thousands, 7.0) << label;
        EXPECT_LE(thousands, 25.0) << label;
        shown.push_back(label);
        Pawnloom::Client::getInstance()->disconnect();
        ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 1));
    }
    EXPECT_NE(std::count(shown.begin(), shown.end(), "25K"), static_cast<long>(shown.size()));
}

// The room's turn time sets the clock and the watchdog: the ring ticks every turn time / 200 s (a tenth of
// the turn to 90 %), the own timeout move goes at 101 % of the turn, the watchdog first runs 60 s after the
// start and 40 s after each hand-over, and asks the server to wait (the still-here request) only once half
// a turn has gone by. A turn time of 0 is the standard 30 s.
TEST_F(MatchGuards, TheRoomsTurnTimeSetsTheClockAndTheWatchdog) {
    struct Case {
        int roomTurnTime;
        double turn;
        bool timeout;   // wait for the own timeout move
        bool watchdog;  // follow the watchdog
    };
    const auto fast = [this](const std::function<bool()>& condition, double limit) {
        return runUntil(condition, limit, std::chrono::microseconds(50));
    };
    // For what the server must have received: fast up to a moment short of AT seconds from now, then at the
    // pace that gives the loopback its time, so the virtual time it came in is that of its sending.
    const auto sentBy = [this, fast](const std::function<bool()>& condition, double at) {
        const double shortOf = stage.time() + at - 0.3;
        fast([&] { return condition() || stage.time() >= shortOf; }, at);
        return runUntilAnswered(condition, 1.0);
    };
    const auto movesLike = [this](const std::string& part) {
        std::size_t count = 0;
        for (const scripted::SentFrame& frame : sent(connection_))
            if (frame.code == Pawnloom::RequestSendMove && frame.json.find(part) != std::string::npos)
                ++count;
        return count;
    };
    for (const Case& c : {Case{30, 30, true, false}, Case{0, 30, true, false}, Case{60, 60, true, true},
                          Case{90, 90, false, true}}) {
        SCOPED_TRACE(c.roomTurnTime);
        const std::string room = R"("roomid":"room-7","turntime":)" + std::to_string(c.roomTurnTime) +
                                 R"(,"minuser":2,"maxuser":2,"isactive":false,"privatecode":0)";
        ASSERT_NO_FATAL_FAILURE(joinOnNextConnection(room));
        ASSERT_NO_FATAL_FAILURE(startWithPeerIn(room));
        const double started = stage.time();
        gamePlayScene* match = scene();
        ASSERT_TRUE(runUntil([&] { return turnRing(0) != nullptr; }, 2));
        const double turnFrom = stage.time();
        const double tick = c.turn / 200;
        ASSERT_TRUE(fast([&] { return match->turnClock() <= 90; }, c.turn));
        EXPECT_NEAR(stage.time() - turnFrom, c.turn / 10, tick + 0.05);
        if (c.timeout && !c.watchdog) {
            ASSERT_TRUE(sentBy([&] { return movesLike("1|100|0|-1|0|0|100|0") > 0; },
                               turnFrom + c.turn * 1.01 - stage.time()));
            EXPECT_NEAR(stage.time() - turnFrom, c.turn * 1.01, tick + 0.05);
        }
        if (c.watchdog) {
            ASSERT_TRUE(
                sentBy([&] { return hasSent(Pawnloom::RequestUpdateLastTimeInPlayer, {}, connection_); },
                       started + 60 - stage.time()));
            EXPECT_NEAR(stage.time() - started, 60, 0.15);
            // Its push of the turn, with the dice this device last rolled (none).
            EXPECT_EQ(movesLike("1|0|0|-1|0|0|100|0"), 1u);
            if (c.timeout) {
                ASSERT_TRUE(sentBy([&] { return movesLike("1|100|0|-1|0|0|100|0") > 0; },
                                   turnFrom + c.turn * 1.01 - stage.time()));
                EXPECT_NEAR(stage.time() - turnFrom, c.turn * 1.01, tick + 0.05);
            }
            // The own move handed over: the watchdog comes 40 s later and asks the server to wait only when
            // 40 s are half a turn or more.
            relay("acc-own", "1|3|0|-1|0|0|100|0", 1);
            ASSERT_TRUE(runUntil([&] { return match->currentTurn() == 1; }, 3));
            const double handedOver = stage.time();
            ASSERT_TRUE(sentBy([&] { return movesLike("2|0|1|-1|0|0|100|1") > 0; }, 40));
            EXPECT_NEAR(stage.time() - handedOver, 40, 0.15);
            std::size_t stillHere = 0;
            for (const scripted::SentFrame& frame : sent(connection_))
                if (frame.code == Pawnloom::RequestUpdateLastTimeInPlayer) ++stillHere;
            EXPECT_EQ(stillHere, c.turn / 2 <= 40 ? 2u : 1u);
        }
        Pawnloom::Client::getInstance()->disconnect();
        ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 1));
    }
}

// The first turn is given 1.0 s after the start, unless the other device has moved the turn on by then:
// its hand-over stands, and seat 0 gets neither the ring nor the dice.
TEST_F(MatchGuards, AHandOverBeforeTheFirstTurnIsDueKeepsTheTurnWhereItWent) {
    ASSERT_NE(start(), nullptr);
    subscribeAlone();
    server.send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "," + kPeer + "]}");
    ASSERT_TRUE(waitForRequest(Pawnloom::RequestStartGame));
    server.send(
        R"(2400{"id":"room-7","sender":"acc-own","nextturn":"acc-own","nextturnindex":0,"playersize":2})");
    ASSERT_TRUE(runUntil([&] { return scene()->hasStarted(); }, 3));
    const double started = stage.time();
    relay("p2", "1|0|0|-1|0|0|100|0", 1);
    ASSERT_TRUE(runUntil([&] { return scene()->currentTurn() == 1; }, 0.5));
    bool ownTurnShown = false;
    runUntil(
        [&] {
            ownTurnShown = ownTurnShown || turnRing(0) != nullptr || scene()->diceButton()->isTouchEnabled();
            return turnRing(1) != nullptr;
        },
        3);
    EXPECT_FALSE(ownTurnShown);
    EXPECT_GT(stage.time() - started, gamePlayScene::kFirstTurnSeconds);
    EXPECT_NE(turnRing(1), nullptr);
    runFor(1);
    EXPECT_EQ(turnRing(0), nullptr);
    EXPECT_FALSE(scene()->diceButton()->isTouchEnabled());
}

}  // namespace
