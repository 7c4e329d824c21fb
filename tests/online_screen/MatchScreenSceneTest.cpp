// The online match scene's chat and winner panel on the virtual clock, against a loopback server that
// writes the room's frames: the player "Asha" (acc-own, seat 0) against "Ravi" (p2, seat 1).

#include <string>

#include "engine/render/Label.h"
#include "net/RequestCode.h"
#include "net/RequestFrame.h"
#include "online/ChatBubbles.h"
#include "online/ChatPanel.h"
#include "online/ChatPhrases.h"
#include "online/OnlineAlert.h"
#include "online/WinnerPanel.h"
#include "tests/net/ScriptServer.h"
#include "tests/online/OnlineSceneFixture.h"
#include "tests/online_screen/support/BubbleText.h"

namespace {

namespace keys = app::keys;

constexpr const char* kRoom =
    R"("roomid":"room-7","turntime":30,"minuser":2,"maxuser":2,"isactive":false,"privatecode":0)";
constexpr const char* kOwn =
    R"({"playerid":"acc-own","playername":"Asha","playerimageurl":"usr3.png","playercountry":"12.png","playerscore":10000,"playerboxtype":1})";
constexpr const char* kPeer =
    R"({"playerid":"p2","playername":"Ravi","playerimageurl":"usr5.png","playercountry":"40.png","playerscore":8000,"playerboxtype":2})";

class MatchScreenScene : public OnlineSceneTest {
  protected:
    MatchScreenScene() {
        pointClientAt(server.port());
        handOverPublic();
        settings.setValueForKey(keys::accountid, "acc-own");
    }

    // Whether the client has sent a request frame with CODE whose text holds PART.
    bool sent(int code, const std::string& part = {}) { return positionOf(code, part) != std::string::npos; }
    std::size_t positionOf(int code, const std::string& part = {}) {
        const std::string bytes = server.received();
        char prefix[3];
        std::snprintf(prefix, sizeof prefix, "%02d", code);
        for (std::size_t at = bytes.find(prefix); at != std::string::npos; at = bytes.find(prefix, at + 1)) {
            const std::size_t open = bytes.find('{', at);
            const std::size_t close = bytes.find('}', open);
            // The login's JSON follows its four digits, every other request's its 14-byte header.
            const std::size_t header = code == 0 ? 4 : Pawnloom::RequestFrame::HeaderSize;
            if (open != at + header || close == std::string::npos) continue;
            if (part.empty() || bytes.substr(open, close - open).find(part) != std::string::npos) return at;
        }
        return std::string::npos;
    }
    void send(const std::string& frame) { server.send(frame); }

    // Signed in, seated with Ravi, and the match started by the server.
    void startWithPeer() {
        ASSERT_NE(start(), nullptr);
        ASSERT_TRUE(runUntil([&] { return server.connections() > 0 && sent(0); }, 5));
        send(R"(1000{"result":0,"playersessionid":7,"playerid":"acc-own","playerscore":10000,)"
             R"("playername":"Asha","playergamewin":2,"playergameplayed":5})");
        ASSERT_TRUE(runUntil([&] { return sent(4); }, 5));
        send(std::string("1400{") + kRoom + "}");
        ASSERT_TRUE(runUntil([&] { return sent(5); }, 5));
        send(std::string("1500{") + kRoom + R"(,"playerid":"acc-own","username":"Asha"})");
        ASSERT_TRUE(runUntil([&] { return sent(10); }, 5));
        send(std::string("1:00{") + kRoom + R"(,"players":[)" + kOwn + "," + kPeer + "]}");
        ASSERT_TRUE(runUntil([&] { return sent(9); }, 5));
        send(
            R"(2400{"id":"room-7","sender":"acc-own","nextturn":"acc-own","nextturnindex":0,"playersize":2})");
        ASSERT_TRUE(runUntil([&] { return scene() && scene()->hasStarted(); }, 5));
        runFor(1.2);
    }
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

    Pawnloom::Testing::ScriptServer server;
};

TEST_F(MatchScreenScene, TemplatesAndEmojiGoToTheRoomAndTheOpponentsLinesComeBackAtTheOwnSeat) {
    startWithPeer();
    gamePlayScene* match = scene();
    auto* chatButton = dynamic_cast<engine::ui::Button*>(match->childByTag(ChatPanel::kChatButtonTag));
    ASSERT_NE(chatButton, nullptr);
    ASSERT_TRUE(tap(chatButton));
    auto* panel = match->childByTag<ChatPanel>(ChatPanel::kTag);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tap(panel->templateButton("Nice move!")));
    EXPECT_EQ(bubbleText(), "  Asha: Nice move!");
    EXPECT_TRUE(runUntil([&] { return sent(Pawnloom::RequestSendChat, "Nice move!"); }, 5));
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
    const std::size_t score = positionOf(Pawnloom::RequestUpdateScore, "11000");
    const std::size_t signOut = positionOf(Pawnloom::RequestSignOut);
    ASSERT_NE(score, std::string::npos);
    ASSERT_NE(signOut, std::string::npos);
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
    startWithPeer();
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    EXPECT_TRUE(sent(Pawnloom::RequestUpdateScore, "9000"));
    EXPECT_FALSE(settings.getBoolForKey(keys::balanceunsynced)) << "the fee reached the server";

    // The client has lost its login (the socket still reads what was on its way) when the last move comes.
    Pawnloom::Client::getInstance()->connectionState = Pawnloom::StateDisconnected;
    gameOver(0);
    ASSERT_TRUE(runUntil([&] { return winner() != nullptr; }, 5));
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 11000);
    EXPECT_FALSE(sent(Pawnloom::RequestUpdateScore, "11000"));
    EXPECT_TRUE(settings.getBoolForKey(keys::balanceunsynced));
}

TEST_F(MatchScreenScene, ALossShowsTheWinnerFirstAndCreditsNothing) {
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
    EXPECT_FALSE(sent(Pawnloom::RequestUpdateScore, "11000"));
}

TEST_F(MatchScreenScene, ShareAfterTheEndSignsOutNoMoreAndSharesNothingWithoutAFolder) {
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
