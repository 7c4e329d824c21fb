// The online match scene's chat and winner panel on the virtual clock, against a loopback server that
// writes the room's frames: the player "Asha" (acc-own, seat 0) against "Ravi" (p2, seat 1).

#include <string>

#include "engine/render/Label.h"
#include "net/wire/RequestCode.h"
#include "online/ChatBubbles.h"
#include "online/ChatPanel.h"
#include "online/ChatPhrases.h"
#include "online/OnlineAlert.h"
#include "online/WinnerPanel.h"
#include "tests/online/ScriptedRoomFixture.h"
#include "tests/online_screen/support/BubbleText.h"

namespace {

namespace keys = app::keys;

class MatchScreenScene : public ScriptedRoomTest {
  protected:
    void send(const std::string& frame) { server.send(frame); }
    void chatFrom(const std::string& sender, const std::string& text) {
        send(R"(2900{"chat":")" + text + R"(","sender":")" + sender + R"(","sendername":"Someone Else"})");
    }
    // The server's last move of the match, naming WINNER.
    void gameOver(int winner) {
        send(R"(2800{"id":"room-7","sender":"p2","nextturn":"p2","nextturnindex":1,"emptyturn":[0,0],)"
             R"("movedata":"2|6|1|-1|0|0|100|)" +
             std::to_string(winner) + R"(|1111|0"})");
    }
    std::string bubbleText() const { return ::bubbleText(scene()); }
    WinnerPanel* winner() { return scene() ? dynamic_cast<WinnerPanel*>(scene()->winnerPanel()) : nullptr; }
};

TEST_F(MatchScreenScene, TemplatesAndEmojiGoToTheRoomAndTheOpponentsLinesComeBackAtTheOwnSeat) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    gamePlayScene* match = scene();
    auto* chatButton = dynamic_cast<engine::ui::Button*>(match->childByTag(ChatPanel::kChatButtonTag));
    ASSERT_NE(chatButton, nullptr);
    ASSERT_TRUE(tap(chatButton));
    auto* panel = match->childByTag<ChatPanel>(ChatPanel::kTag);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tap(panel->templateButton("Nice move!")));
    EXPECT_EQ(bubbleText(), "  Asha: Nice move!");
    EXPECT_TRUE(runUntilAnswered([&] { return hasSent(Pawnloom::RequestSendChat, "Nice move!"); }, 5));
    // The server's copy of the player's own line is not shown a second time.
    chatFrom("acc-own", "Nice move!");
    runFor(4.2);
    EXPECT_EQ(bubbleText(), "");
    EXPECT_TRUE(chatButton->isVisible());

    chatFrom("p2", "Well played!");
    ASSERT_TRUE(runUntil([&] { return !bubbleText().empty(); }, 5));
    EXPECT_EQ(bubbleText(), "  Ravi: Well played!") << "the stored name of the seat, not the frame's";
    const engine::Rect ownPanel = match->seatPanel(0)->worldBoundingBox();
    EXPECT_NEAR(match->chatBubbles()->bubble()->position().x, ownPanel.midX() - 20, 0.5);
    runFor(4.2);

    const std::string emoji = ChatPhrases::emoji()[0];
    chatFrom("p2", emoji);
    ASSERT_TRUE(runUntil([&] { return !bubbleText().empty(); }, 5));
    EXPECT_EQ(bubbleText(), "  " + emoji);
    const engine::Rect opponentPanel = match->seatPanel(1)->worldBoundingBox();
    EXPECT_NEAR(match->chatBubbles()->bubble()->position().x, opponentPanel.midX(), 1.0);
    runFor(3);

    chatFrom("stranger", "Cheater!");
    runFor(0.5);
    EXPECT_EQ(bubbleText(), "");
}

TEST_F(MatchScreenScene, AWinCreditsThePotBeforeTheSignOutAndShowsTheWinnerPanel) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    EXPECT_EQ(scene()->potLabel()->string(), "2000");
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    gameOver(0);
    ASSERT_TRUE(runUntil([&] { return winner() != nullptr; }, 5));
    runFor(1.1);
    WinnerPanel* panel = winner();
    EXPECT_TRUE(panel->playerWon());
    EXPECT_EQ(panel->titleLabel()->string(), "WINNER");
    EXPECT_EQ(panel->reasonLabel()->string(), "Ravi has lost the game!!");
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 11000);
    EXPECT_EQ(static_cast<int>(journal.entriesFor("games.submitScore").size()), 1);
    // The balance went to the server ahead of the sign-out that closed the connection.
    ASSERT_TRUE(received(Pawnloom::RequestSignOut));
    const std::size_t score = frameIndex(Pawnloom::RequestUpdateScore, "11000");
    const std::size_t signOut = frameIndex(Pawnloom::RequestSignOut);
    ASSERT_NE(score, kNotSent);
    ASSERT_NE(signOut, kNotSent);
    EXPECT_LT(score, signOut);
    EXPECT_FALSE(menuIsRunning()) << "the panel stays after the disconnection";

    ASSERT_TRUE(tap(panel->backButton()));
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 2));
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 11000) << "the pot is credited once";
}

// The fee and the pot go through the stored balance: marked as not on the server until the request that
// carries them is sent, so a pot the client could not send is carried by the next sync and not overwritten
// by the server's older balance at the next login.
TEST_F(MatchScreenScene, APotTheClientCannotSendStaysMarkedForTheNextSync) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    EXPECT_TRUE(received(Pawnloom::RequestUpdateScore, "9000"));
    EXPECT_FALSE(settings.getBoolForKey(keys::balanceunsynced)) << "the fee reached the server";

    // The client has lost its login (the socket still reads what was on its way) when the last move comes.
    Pawnloom::Client::getInstance()->connectionState = Pawnloom::StateDisconnected;
    gameOver(0);
    ASSERT_TRUE(runUntil([&] { return winner() != nullptr; }, 5));
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 11000);
    EXPECT_FALSE(hasSent(Pawnloom::RequestUpdateScore, "11000"));
    EXPECT_TRUE(settings.getBoolForKey(keys::balanceunsynced));
}

TEST_F(MatchScreenScene, ALossShowsTheWinnerFirstAndCreditsNothing) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    gameOver(1);
    ASSERT_TRUE(runUntil([&] { return winner() != nullptr; }, 5));
    runFor(1.1);
    WinnerPanel* panel = winner();
    EXPECT_FALSE(panel->playerWon());
    EXPECT_EQ(panel->titleLabel()->string(), "LOOSER");
    EXPECT_EQ(panel->reasonLabel()->string(), "Ravi has won the game!!");
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    EXPECT_EQ(static_cast<int>(journal.entriesFor("games.submitScore").size()), 0);
    EXPECT_FALSE(hasSent(Pawnloom::RequestUpdateScore, "11000"));
}

TEST_F(MatchScreenScene, ShareAfterTheEndSignsOutNoMoreAndSharesNothingWithoutAFolder) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    gameOver(0);
    ASSERT_TRUE(runUntil([&] { return winner() != nullptr; }, 5));
    runFor(1.1);
    const std::string before = server.received();
    ASSERT_TRUE(tap(winner()->shareButton()));
    runFor(0.5);
    EXPECT_EQ(static_cast<int>(journal.entriesFor("share.share").size()), 0);
    EXPECT_EQ(server.received(), before);
    EXPECT_FALSE(menuIsRunning());
    EXPECT_NE(winner(), nullptr);
}

TEST_F(MatchScreenScene, ALostConnectionStopsTheClockAndTheButtonsAndLeavesAMinuteLater) {
    ASSERT_NE(start(), nullptr);
    startWithPeer();
    gamePlayScene* match = scene();
    ASSERT_TRUE(runUntil([&] { return match->diceButton()->isTouchEnabled(); }, 5));
    host.connectionFast = false;
    ASSERT_TRUE(runUntil([&] { return match->alertPanel() != nullptr; }, 4.1)) << "the watch asks every 4 s";
    OnlineAlert* alert = match->alertPanel();
    EXPECT_EQ(alert->alertMessageLabel()->string(), "No Internet Connection.");
    EXPECT_TRUE(alert->noInternetIcon()->isVisibleInTree());
    EXPECT_FALSE(match->diceButton()->isTouchEnabled());
    EXPECT_FALSE(match->backButton()->isTouchEnabled());
    const float clock = match->turnClock();
    host.connectionFast = true;
    runFor(10);
    EXPECT_EQ(match->turnClock(), clock) << "the clock stays paused when the connection comes back";
    EXPECT_FALSE(menuIsRunning());
    EXPECT_TRUE(runUntil([&] { return menuIsRunning(); }, 51));
}

}  // namespace
