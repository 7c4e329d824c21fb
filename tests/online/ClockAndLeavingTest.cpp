// The turn clock, skipped turns and every way out of a match against the computer seat, against the real
// stand-in server.

#include <chrono>

#include "StandInFixture.h"
#include "online/QuitDialog.h"

namespace {

namespace keys = app::keys;

class ClockAndLeaving : public StandInMatchTest {
  protected:
    gamePlayScene* startMatch() {
        handOverPublic("Asha", 1, 10000);
        gamePlayScene* match = start();
        if (!match || !untilFirstTurn(match)) return nullptr;
        return match;
    }
    // The own seat's n-th skipped-turn star.
    engine::Node* star(gamePlayScene* match, int seat, int n) const {
        return match->seatPanel(seat)->childByTag(gamePlayScene::kFirstStarTag - 1 + n);
    }
    // How long STEP holds the main thread, on the wall clock.
    template <class Step>
    static double realSeconds(Step step) {
        const auto started = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    static bool isRed(engine::Node* node) {
        const engine::Color3B colour = node->color();
        return colour.r == 255 && colour.g == 0 && colour.b == 0;
    }
};

TEST_F(ClockAndLeaving, AnUnplayedTurnTimesOutAfterItsRingRunsOutAndCountsASkippedTurn) {
    gamePlayScene* match = startMatch();
    ASSERT_NE(match, nullptr);
    const double turnStart = stage.time();
    ASSERT_TRUE(diceReady(match));
    // The ring runs down over the 30 s; under 3 % the dice stops taking touches.
    runFor(15);
    EXPECT_NEAR(match->turnClock(), 50, 1);
    EXPECT_TRUE(diceReady(match));
    ASSERT_TRUE(runUntil([&] { return !match->diceButton()->isTouchEnabled(); }, 16));
    EXPECT_NEAR(stage.time() - turnStart, 29.25, 0.05);
    EXPECT_FALSE(match->turnArrow()->isVisible());
    // The timeout move (dice 100) goes at -1 %, and the server's count comes back with its relay.
    ASSERT_TRUE(runUntilAnswered([&] { return text("YOU HAVE SKIPPED THE TURN!!") != nullptr; }, 3));
    EXPECT_NEAR(stage.time() - turnStart, 30.3, 0.3);
    EXPECT_TRUE(isRed(star(match, 0, 1)));
    EXPECT_FALSE(isRed(star(match, 0, 2)));
    // The turn goes to the computer seat after the timeout's 2.9 s.
    ASSERT_TRUE(runUntil([&] { return turnRing(1) != nullptr; }, 4));
}

TEST_F(ClockAndLeaving, ThreeSkippedTurnsDropThePlayerWithTheAlertAndNoWinnerPanel) {
    gamePlayScene* match = startMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 200));
    EXPECT_NE(text("Sorry! You have skipped 3 \n turns.You are disconnected."), nullptr);
    EXPECT_EQ(match->winnerPanel(), nullptr);
    EXPECT_TRUE(isRed(star(match, 0, 3)));
    EXPECT_FALSE(match->diceButton()->isTouchEnabled());
    EXPECT_FALSE(match->backButton()->isTouchEnabled());
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    // Its OK disconnects and the disconnection leads to the menu.
    ASSERT_TRUE(tap(match->alertPanel()->okButton()));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
}

TEST_F(ClockAndLeaving, TheQuitDialogFromTheBackButtonLeavesOnYesAndStaysOnNo) {
    gamePlayScene* match = startMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(tap(match->backButton()));
    ASSERT_NE(match->quitDialog(), nullptr);
    EXPECT_NE(text("Quit Game?"), nullptr);
    ASSERT_TRUE(tap(match->quitDialog()->noButton()));
    runFor(0.2);
    EXPECT_EQ(match->childByTag(QuitDialog::kTag), nullptr);
    EXPECT_TRUE(match->hasStarted());
    EXPECT_TRUE(match->backButton()->isTouchEnabled());

    // The back key opens it too; YES signs the computer seat and the player out and goes to the menu.
    driver.pressBack();
    ASSERT_NE(match->quitDialog(), nullptr);
    const double yesTook = realSeconds([&] { ASSERT_TRUE(tap(match->quitDialog()->yesButton())); });
    EXPECT_GE(yesTook, 0.95) << "the two sign-outs go a second apart";
    ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
    EXPECT_TRUE(settings.getBoolForKey(keys::singout));
    EXPECT_FALSE(settings.getBoolForKey(keys::virtualplayer));
    // The fee stays charged: leaving gives the pot to the opponent.
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    runFor(1);
    EXPECT_TRUE(menuIsRunning());
}

TEST_F(ClockAndLeaving, TheBackKeyWhileSearchingWithAComputerSeatGoesToTheMenu) {
    handOverPublic();
    // A slow start: the search screen is still up when the computer seat has been made.
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(runUntil([&] { return match->computerSeatPresent(); }, 5));
    ASSERT_NE(match->childByTag(gamePlayScene::kSearchLayerTag), nullptr);
    EXPECT_GE(realSeconds([&] { driver.pressBack(); }), 0.95) << "the two sign-outs go a second apart";
    ASSERT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
    EXPECT_TRUE(settings.getBoolForKey(keys::singout));
    EXPECT_FALSE(settings.getBoolForKey(keys::virtualplayer));
}

// The client learns of the stopped server at its next read: the alert comes within a frame or two, not
// after a turn's timeout, with nothing tapped.
TEST_F(ClockAndLeaving, AServerStoppedMidMatchShowsTheAlertAtOnceAndItsOkGoesToTheMenu) {
    gamePlayScene* match = startMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(match->computerSeatPresent());
    server->stop();
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 1));
    EXPECT_EQ(match->alertPanel()->alertMessageLabel()->string(), gamePlayScene::kConnectionFailed);
    EXPECT_FALSE(match->diceButton()->isTouchEnabled());
    EXPECT_EQ(turnRing(0), nullptr);
    EXPECT_FALSE(settings.getBoolForKey(keys::virtualplayer)) << "the computer seat went with the room";
    // Nothing runs on under the alert: no timeout move, no second alert.
    const float clock = match->turnClock();
    runFor(40);
    EXPECT_EQ(match->turnClock(), clock);
    EXPECT_FALSE(menuIsRunning());
    ASSERT_TRUE(tap(match->alertPanel()->okButton()));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
}

// ONLINE with no server to reach: the alert at once over the search screen, not a minute of searching.
TEST_F(ClockAndLeaving, NoServerAtTheAddressShowsTheAlertAtOnceAndItsOkGoesToTheMenu) {
    const int port = server->port();
    server.reset();
    pointClientAt(port);
    handOverPublic();
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 2));
    EXPECT_EQ(match->alertPanel()->alertMessageLabel()->string(), gamePlayScene::kConnectionFailed);
    EXPECT_NE(match->childByTag(gamePlayScene::kSearchLayerTag), nullptr);
    EXPECT_FALSE(settings.getBoolForKey(keys::singout)) << "nobody signed in, nobody signs out";
    ASSERT_TRUE(tap(match->alertPanel()->okButton()));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
}

}  // namespace
