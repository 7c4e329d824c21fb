// Two game instances matched into one private room by its code: this test's own scene opens the room, the
// game program in control mode joins it from its menu. Both play against the real stand-in server.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "StandInFixture.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "online/QuitDialog.h"
#include "tests/menu/support/MenuSession.h"

namespace {

namespace keys = app::keys;

constexpr int kRoomCode = 5150;

standin::ServerOptions immediateWatchdog() {
    standin::ServerOptions options = Pawnloom::Testing::StandInServer::testOptions();
    // The scene's own clock is virtual: the server takes the watchdog's push without waiting in real time.
    options.watchdogSeconds = 0;
    return options;
}

class TwoDevices : public StandInMatchTest {
  protected:
    // The other game, a child process, talks to the server while this test waits for it: the server keeps
    // a thread of its own.
    TwoDevices() : StandInMatchTest(immediateWatchdog(), Turns::OwnThread) {}

    // This device opens the private room.
    gamePlayScene* openPrivateRoom() {
        handOverPublic("Asha", 1, 10000);
        settings.setBoolForKey(keys::hasmultiplayer, false);
        settings.setBoolForKey(keys::hasprivatemultiplayer, true);
        settings.setIntegerForKey(keys::room_private_mode, 0);
        settings.setIntegerForKey(keys::room_private_code, kRoomCode);
        gamePlayScene* match = start();
        if (!match || !runUntil([&] { return match->seatPanel(0)->isVisible(); }, 5)) return nullptr;
        return match;
    }

    // The other device comes from its menu's online PLAY with the friend's code.
    void joinFromTheMenu(MenuSession& other) {
        other.openMainMenu();
        ASSERT_TRUE(other.tap(InitialScene::kTagOnline, InitialScene::kTagMainView));
        ASSERT_TRUE(other.tap(menu::ColourPage::kTagFirstColour + 2, menu::ColourPage::kTagPage));
        other.run("set hasmultiplayer bool false");
        other.run("set hasprivatemultiplayer bool true");
        other.run("set room_private_mode int 1");
        other.run("set room_private_code int " + std::to_string(kRoomCode));
        other.run("set GET_USERNAME text Ravi");
        ASSERT_TRUE(other.tap(menu::ColourPage::kTagPlay, menu::ColourPage::kTagPage));
    }

    // Both devices' clocks run together, FRAMES sixtieths of a second a step.
    bool runBoth(MenuSession& other, const std::function<bool()>& condition, double limit, int frames = 3) {
        const double started = stage.time();
        const std::string advance = "advance " + std::to_string(frames / 60.0);
        while (stage.time() - started < limit) {
            if (condition()) return true;
            other.run(advance);
            for (int frame = 0; frame < frames; ++frame) {
                stage.advance(engine::Stage::kTestFrame);
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
        return condition();
    }

    static const TreeNode* findNode(const std::vector<TreeNode>& nodes,
                                    const std::function<bool(const TreeNode&)>& is) {
        const auto found = std::find_if(nodes.begin(), nodes.end(), is);
        return found == nodes.end() ? nullptr : &*found;
    }
    // The other device's dice while it takes a tap.
    static const TreeNode* readyDice(const std::vector<TreeNode>& nodes) {
        return findNode(nodes, [](const TreeNode& node) {
            return node.visible && node.touchable && node.kind == "Button" &&
                   node.picture.rfind("dice", 0) == 0;
        });
    }
    static const TreeNode* tokenNamed(const std::vector<TreeNode>& nodes, const std::string& name) {
        return findNode(nodes, [&](const TreeNode& node) { return node.name == name; });
    }
};

TEST_F(TwoDevices, TwoGamesMeetInOneRoomPlayEachOtherAndTheOneWhoStaysWins) {
    gamePlayScene* match = openPrivateRoom();
    ASSERT_NE(match, nullptr);
    MenuSession other(ControlModeSession::Options{.seed = 3, .server = server->address()});
    ASSERT_TRUE(other.started());
    joinFromTheMenu(other);

    // Both are subscribed and the match starts on both.
    ASSERT_TRUE(runBoth(
        other, [&] { return match->hasStarted(); }, 20));
    ASSERT_EQ(match->roomPlayers().size(), 2u);
    EXPECT_EQ(match->ownSeat(), 0);
    EXPECT_EQ(match->roomPlayers()[1].name, "Ravi");
    EXPECT_EQ(match->seatPanel(1)->childByTag<engine::Label>(gamePlayScene::kPanelNameTag)->string(), "Ravi");
    EXPECT_FALSE(match->computerSeatPresent());
    ASSERT_TRUE(runBoth(
        other, [&] { return !other.showsTag(gamePlayScene::kSearchLayerTag) && turnRing(0); }, 5));
    EXPECT_TRUE(other.hasKind("gamePlayScene"));
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
    EXPECT_EQ(other.get("availablechips"), "24000");
    EXPECT_EQ(match->pot(), 2000);
    EXPECT_TRUE(diceReady(match));
    EXPECT_EQ(readyDice(other.tree()), nullptr);

    // This device's roll reaches the other device, which then has the dice.
    const std::string ownFirstToken = std::to_string(match->roomPlayers()[0].colour) + "-0-0";
    // The found nodes point into these trees: each stays while its node is read.
    const std::vector<TreeNode> treeBefore = other.tree();
    const TreeNode* before = tokenNamed(treeBefore, ownFirstToken);
    ASSERT_NE(before, nullptr);
    const double yardX = before->x;
    const double yardY = before->y;
    bool ownTokenOut = false;
    ASSERT_TRUE(runBoth(
        other,
        [&] {
            if (diceReady(match)) tap(match->diceButton());
            if (engine::ui::Button* token = touchableToken(match, 0)) {
                ownTokenOut = true;
                tap(token);
            }
            return match->currentTurn() == 1 && readyDice(other.tree()) != nullptr;
        },
        30))
        << [&] {
               std::string shown = "turn " + std::to_string(match->currentTurn());
               for (const TreeNode& node : other.tree())
                   if (node.picture.find("dice") != std::string::npos || node.tag == 0)
                       shown += "\n" + node.kind + " " + node.picture + " tag " + std::to_string(node.tag) +
                                (node.visible ? " visible" : "") + (node.touchable ? " touchable" : "");
               return shown;
           }();
    if (ownTokenOut) {
        const std::vector<TreeNode> treeAfter = other.tree();
        const TreeNode* moved = tokenNamed(treeAfter, ownFirstToken);
        ASSERT_NE(moved, nullptr);
        EXPECT_TRUE(moved->x != yardX || moved->y != yardY);
    }

    // The other device rolls: its move comes back here and the turn returns.
    const std::vector<TreeNode> treeWithDice = other.tree();
    const TreeNode* dice = readyDice(treeWithDice);
    ASSERT_NE(dice, nullptr);
    other.run("tap " + std::to_string(dice->id));
    ASSERT_TRUE(runBoth(
        other,
        [&] {
            const std::vector<TreeNode> nodes = other.tree();
            if (const TreeNode* token = findNode(nodes, [](const TreeNode& node) {
                    return node.visible && node.touchable && node.kind == "Button" && !node.name.empty() &&
                           node.name.back() == '1';
                }))
                other.run("tap " + std::to_string(token->id));
            return match->currentTurn() == 0 && diceReady(match);
        },
        30));

    // Both boards show every token on the same square.
    runBoth(
        other, [] { return false; }, 1.5);
    const std::vector<TreeNode> otherBoard = other.tree();
    int compared = 0;
    for (const engine::NodeRecord& record : driver.records()) {
        if (record.kind != "Button" || record.name.size() != 5) continue;
        const TreeNode* there = tokenNamed(otherBoard, record.name);
        ASSERT_NE(there, nullptr) << record.name;
        const double dx = (record.box.origin.x + record.box.size.width / 2) - (there->x + there->w / 2);
        const double dy = (record.box.origin.y + record.box.size.height / 2) - (there->y + there->h / 2);
        EXPECT_LT(std::abs(dx) + std::abs(dy), 16) << record.name;
        ++compared;
    }
    EXPECT_EQ(compared, 8);

    // The other device goes quiet on its turn: the watchdog pushes the turn on for it.
    ASSERT_TRUE(runBoth(
        other,
        [&] {
            if (diceReady(match)) tap(match->diceButton());
            if (engine::ui::Button* token = touchableToken(match, 0)) tap(token);
            return match->currentTurn() == 1;
        },
        30));
    const double quiet = stage.time();
    runFor(gamePlayScene::kTurnWatchdogSeconds - 3.5);
    ASSERT_EQ(match->currentTurn(), 1);
    ASSERT_TRUE(runUntilAnswered([&] { return match->currentTurn() == 0; }, 7));
    EXPECT_LE(stage.time() - quiet, gamePlayScene::kTurnWatchdogSeconds + 3.5);
    EXPECT_EQ(match->childByTag(gamePlayScene::kWaitingOverlayTag), nullptr);

    // This player quits; the other device wins by the other's leaving, and its pot is its own.
    ASSERT_TRUE(tap(match->backButton()));
    ASSERT_NE(match->quitDialog(), nullptr);
    ASSERT_TRUE(tap(match->quitDialog()->yesButton()));
    ASSERT_TRUE(runBoth(
        other, [&] { return menuIsRunning() && other.get("PLAYER_WINNER_REASON") == "has left the game!!"; },
        10));
    EXPECT_EQ(other.get("availablechips"), "26000");
    // The server counts the other device's win; that device learns it at its next login.
    EXPECT_EQ(other.get("playergamewin"), "0");
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 9000);
}

TEST_F(TwoDevices, AnOpponentWhoLetsThreeTurnsRunOutIsDroppedAndThePlayerWins) {
    gamePlayScene* match = openPrivateRoom();
    ASSERT_NE(match, nullptr);
    MenuSession other(ControlModeSession::Options{.seed = 3, .server = server->address()});
    ASSERT_TRUE(other.started());
    joinFromTheMenu(other);
    ASSERT_TRUE(runBoth(
        other, [&] { return match->hasStarted(); }, 20));

    // This player plays every turn; the other device lets its clock run out each time.
    ASSERT_TRUE(runBoth(
        other,
        [&] {
            if (diceReady(match)) tap(match->diceButton());
            if (engine::ui::Button* token = touchableToken(match, 0)) tap(token);
            return match->winnerPanel() != nullptr;
        },
        200, 15));
    EXPECT_EQ(settings.getValueForKey(keys::PLAYER_WINNER_REASON), "has ran out!!");
    EXPECT_EQ(match->ranking().front(), match->ownSeat());
    EXPECT_EQ(settings.getIntegerForKey(keys::availablechips), 11000);
    // The server counts the win; the device's count comes from its next login.
    EXPECT_EQ(settings.getIntegerForKey(keys::playergamewin), 0);
    // The panel stays through the sign-out's disconnection, until its Back.
    runFor(2);
    EXPECT_FALSE(menuIsRunning());
    EXPECT_NE(match->winnerPanel(), nullptr);
}

// Both devices play on until the other device's relayed move is a six that captures one of this player's
// tokens: the capturer plays again, the captured token is back in its yard on both boards, and the boards
// agree square by square.
TEST_F(TwoDevices, ARelayedSixThatCapturesSendsTheTokenHomeOnBothBoardsAndItsMoverPlaysAgain) {
    gamePlayScene* match = openPrivateRoom();
    ASSERT_NE(match, nullptr);
    MenuSession other(ControlModeSession::Options{.seed = 3, .server = server->address()});
    ASSERT_TRUE(other.started());
    joinFromTheMenu(other);
    ASSERT_TRUE(runBoth(
        other, [&] { return match->hasStarted() && turnRing(0) != nullptr; }, 20));

    // Where each token stands in its yard, on both devices.
    std::map<std::string, std::pair<double, double>> yardHere;
    for (const engine::NodeRecord& record : driver.records())
        if (record.kind == "Button" && record.name.size() == 5)
            yardHere[record.name] = {record.box.midX(), record.box.midY()};
    std::map<std::string, std::pair<double, double>> yardThere;
    for (const TreeNode& node : other.tree())
        if (node.kind == "Button" && node.name.size() == 5) yardThere[node.name] = {node.x, node.y};
    ASSERT_EQ(yardHere.size(), 8u);
    ASSERT_EQ(yardThere.size(), 8u);

    std::array<std::array<int, 4>, 2> last{};
    for (int seat = 0; seat < 2; ++seat)
        for (int token = 0; token < 4; ++token)
            last[seat][token] = match->match()->token(seat, token).pathPosition;
    int captured = -1;
    ASSERT_TRUE(runBoth(
        other,
        [&] {
            int sixMover = -1;
            int sent = -1;
            for (int token = 0; token < 4; ++token) {
                const int now1 = match->match()->token(1, token).pathPosition;
                if (last[1][token] >= 0 && now1 - last[1][token] == 6) sixMover = token;
                const int now0 = match->match()->token(0, token).pathPosition;
                if (last[0][token] >= 0 && now0 < 0) sent = token;
            }
            for (int seat = 0; seat < 2; ++seat)
                for (int token = 0; token < 4; ++token)
                    last[seat][token] = match->match()->token(seat, token).pathPosition;
            if (sixMover >= 0 && sent >= 0) {
                captured = sent;
                return true;
            }
            if (match->winnerPanel()) return true;
            if (diceReady(match)) tap(match->diceButton());
            if (engine::ui::Button* token = touchableToken(match, 0)) tap(token);
            const std::vector<TreeNode> nodes = other.tree();
            if (const TreeNode* dice = readyDice(nodes)) other.run("tap " + std::to_string(dice->id));
            if (const TreeNode* token = findNode(nodes, [](const TreeNode& node) {
                    return node.visible && node.touchable && node.kind == "Button" && node.name.size() == 5 &&
                           node.name.back() == '1';
                }))
                other.run("tap " + std::to_string(token->id));
            return false;
        },
        900, 6));
    ASSERT_GE(captured, 0) << "no relayed six captured a token before the match ended";

    // The capturer has the dice again, on both devices.
    ASSERT_TRUE(runBoth(
        other, [&] { return readyDice(other.tree()) != nullptr; }, 10));
    EXPECT_EQ(match->currentTurn(), 1);
    EXPECT_FALSE(diceReady(match));
    runBoth(
        other, [] { return false; }, 1.5);

    // The captured token stands in its yard on both boards.
    const std::string name =
        std::to_string(match->roomPlayers()[0].colour) + "-" + std::to_string(captured) + "-0";
    const std::vector<TreeNode> otherBoard = other.tree();
    const TreeNode* there = tokenNamed(otherBoard, name);
    ASSERT_NE(there, nullptr);
    EXPECT_NEAR(there->x, yardThere[name].first, 2);
    EXPECT_NEAR(there->y, yardThere[name].second, 2);
    int compared = 0;
    for (const engine::NodeRecord& record : driver.records()) {
        if (record.kind != "Button" || record.name.size() != 5) continue;
        if (record.name == name) {
            EXPECT_NEAR(record.box.midX(), yardHere[name].first, 2);
            EXPECT_NEAR(record.box.midY(), yardHere[name].second, 2);
        }
        const TreeNode* peer = tokenNamed(otherBoard, record.name);
        ASSERT_NE(peer, nullptr) << record.name;
        const double dx = record.box.midX() - (peer->x + peer->w / 2);
        const double dy = record.box.midY() - (peer->y + peer->h / 2);
        EXPECT_LT(std::abs(dx) + std::abs(dy), 16) << record.name;
        ++compared;
    }
    EXPECT_EQ(compared, 8);
}

}  // namespace
