// The real program in control mode against the stand-in server, from a fresh data folder: a newcomer
// reaches every coin page and room page by taps alone, earns coins through the kit stand-ins, and crosses
// midnight on the set wall clock for a second spin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/ColourPage.h"
#include "menu/FreeCoinsPage.h"
#include "menu/InitialScene.h"
#include "menu/PrivateRoomPage.h"
#include "menu/RoomCodePage.h"
#include "menu/SpinWheelPage.h"
#include "menu/StakeRoomsPage.h"
#include "tests/menu/support/MenuSession.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StandInServer.h"

namespace {

using Node = TreeNode;

bool buttonShowing(MenuSession& game, const std::string& title) {
    return game.tap([&](const Node& node, const std::vector<Node>&) {
        return node.kind == "Button" && node.visible && node.text == title;
    });
}

bool pictureButton(MenuSession& game, const std::string& picture) {
    return game.tap([&](const Node& node, const std::vector<Node>&) {
        return node.kind == "Button" && node.visible && node.picture == picture;
    });
}

// From the login page through the guest login and the profile to the main menu.
void becomeAPlayer(MenuSession& game) {
    ASSERT_TRUE(game.tapText("Guest Login"));
    ASSERT_TRUE(
        game.tap([](const Node& node, const std::vector<Node>&) { return node.kind == "TextField"; }));
    game.run("type Newcomer");
    game.run("key enter");
    ASSERT_TRUE(game.tapText("GO"));
    game.run("advance 0.2");
    ASSERT_TRUE(game.showsTag(InitialScene::kTagMainView));
}

TEST(EconomyControlMode, ANewcomerEarnsCoinsThroughEveryPageAndSpinsAgainAfterMidnight) {
    Pawnloom::Testing::StandInServer server;
    ScratchDir data;
    {
        MenuSession game(
            ControlModeSession::Options{.dataFolder = data.path(), .seed = 5u, .server = server.address()});
        ASSERT_TRUE(game.started());
        game.run("clock 2024-12-31 23:57:00");
        game.run("advance 1.2");
        becomeAPlayer(game);
        EXPECT_EQ(game.get("availablechips"), "25000");

        // FREE COINS: a rewarded video, one more reward from the kit, a post and one more share.
        ASSERT_TRUE(game.tapText("FREE\nCOINS"));
        ASSERT_TRUE(game.shows("FREE COINS"));
        ASSERT_TRUE(buttonShowing(game, "VIEW AD!"));
        game.run("advance 1.1");
        EXPECT_EQ(game.get("availablechips"), "26000");
        game.run("kit ads reward");
        EXPECT_EQ(game.get("availablechips"), "27000");
        ASSERT_TRUE(game.tap([](const Node& node, const std::vector<Node>& nodes) {
            return node.kind == "Button" && node.picture == "blue_round_btn.png" && node.text.empty() &&
                   TreeNode::hasAncestorTagged(node, nodes, FreeCoinsPage::kTagPanel);
        }));
        game.run("advance 1.1");
        EXPECT_EQ(game.get("availablechips"), "29000");
        game.run("kit social shared");
        game.run("advance 1.1");
        EXPECT_EQ(game.get("availablechips"), "31000");
        ASSERT_TRUE(game.tap(FreeCoinsPage::kTagPanel, FreeCoinsPage::kTagPanel));
        game.run("advance 0.1");
        EXPECT_FALSE(game.shows("FREE COINS"));

        // The wheel on 31 December.
        ASSERT_TRUE(pictureButton(game, "spin100.png"));
        ASSERT_TRUE(pictureButton(game, "spin_btn.png"));
        game.run("advance 2.1");
        const int prize = std::stoi(game.get("chipcount"));
        EXPECT_GE(prize, 1000);
        EXPECT_EQ(game.get("availablechips"), std::to_string(31000 + prize));
        ASSERT_TRUE(buttonShowing(game, "Get It!"));
        game.run("advance 2.0");
        EXPECT_FALSE(game.showsTag(SpinWheelPage::kTagBalancePanel));
        EXPECT_EQ(game.get("bonusyear"), "2024");

        // The same day the wheel refuses; after midnight it turns again.
        ASSERT_TRUE(pictureButton(game, "spin100.png"));
        ASSERT_TRUE(pictureButton(game, "spin_btn.png"));
        ASSERT_TRUE(buttonShowing(game, "Ok"));
        game.run("advance 0.1");
        game.run("advance 180");
        ASSERT_TRUE(pictureButton(game, "spin100.png"));
        ASSERT_TRUE(pictureButton(game, "spin_btn.png"));
        EXPECT_EQ(game.get("bonusyear"), "2025");
        EXPECT_EQ(game.get("bonustime"), "0");
        game.run("advance 2.1");
        ASSERT_TRUE(buttonShowing(game, "Get It!"));
        game.run("advance 2.0");

        // Online PLAY: the colour page, then the stake rooms; their close gives the menu back.
        ASSERT_TRUE(game.tap(InitialScene::kTagOnline, InitialScene::kTagMainView));
        ASSERT_TRUE(game.tap(menu::ColourPage::kTagPlay));
        ASSERT_TRUE(game.showsTag(StakeRoomsPage::kTagPage));
        EXPECT_TRUE(game.shows("ENTRY : 6000"));
        ASSERT_TRUE(game.tap(StakeRoomsPage::kTagClose));
        EXPECT_FALSE(game.showsTag(StakeRoomsPage::kTagPage));

        // Play with friend: the private page, the create page, back to a new menu, the join page.
        ASSERT_TRUE(game.tap(InitialScene::kTagFriend, InitialScene::kTagMainView));
        EXPECT_TRUE(game.shows("PRIVATE ROOM"));
        ASSERT_TRUE(game.tap(PrivateRoomPage::kTagCreate));
        EXPECT_EQ(game.get("room_private_mode"), "0");
        const std::string code = game.get("room_private_code");
        EXPECT_TRUE(game.shows("Room Code: " + code));
        ASSERT_TRUE(pictureButton(game, "Back.png"));
        game.run("advance 0.1");
        // The new menu opens on 1 January: the day's bonus comes first.
        ASSERT_TRUE(game.shows("Daily Bonus"));
        const int beforeBonus = std::stoi(game.get("availablechips"));
        ASSERT_TRUE(buttonShowing(game, "Get it!"));
        game.run("advance 1.2");
        EXPECT_EQ(std::stoi(game.get("availablechips")), beforeBonus + std::stoi(game.get("bonusId")));
        ASSERT_TRUE(game.tap(InitialScene::kTagFriend, InitialScene::kTagMainView));
        ASSERT_TRUE(game.tap(PrivateRoomPage::kTagJoin));
        EXPECT_TRUE(game.shows(RoomCodePage::kJoinPrompt));
        EXPECT_EQ(game.get("room_private_mode"), "1");
        game.run("quit");
    }
    // The next start, on 2 January: the daily bonus is offered and taken.
    MenuSession again(
        ControlModeSession::Options{.dataFolder = data.path(), .seed = 5u, .server = server.address()});
    ASSERT_TRUE(again.started());
    again.run("clock 2025-01-02 09:00:00");
    const int before = std::stoi(again.get("availablechips"));
    again.run("advance 1.2");
    ASSERT_TRUE(again.shows("Daily Bonus"));
    ASSERT_TRUE(buttonShowing(again, "Get it!"));
    again.run("advance 1.2");
    EXPECT_FALSE(again.shows("Daily Bonus"));
    EXPECT_EQ(std::stoi(again.get("availablechips")), before + std::stoi(again.get("bonusId")));
}

// Joins the private room CODE from the main menu: play with friend, JOIN ROOM, the code, the colour page's
// PLAY.
void joinPrivateRoom(MenuSession& game, const std::string& code) {
    ASSERT_TRUE(game.tap(InitialScene::kTagFriend, InitialScene::kTagMainView));
    ASSERT_TRUE(game.tap(PrivateRoomPage::kTagJoin));
    ASSERT_TRUE(
        game.tap([](const Node& node, const std::vector<Node>&) { return node.kind == "TextField"; }));
    game.run("type " + code);
    ASSERT_TRUE(buttonShowing(game, "JOIN ROOM"));
    ASSERT_TRUE(game.tap(menu::ColourPage::kTagPlay));
}

TEST(EconomyControlMode, ACodeNoRoomHasIsTriedAgainAndThenCalledInvalid) {
    Pawnloom::Testing::StandInServer server;
    MenuSession game(ControlModeSession::Options{.seed = 5u, .server = server.address()});
    ASSERT_TRUE(game.started());
    game.openMainMenu();
    game.run("set GET_USERNAME text Joiner");
    joinPrivateRoom(game, "424242");
    EXPECT_EQ(game.get("room_private_code"), "424242");
    EXPECT_EQ(game.get("room_private_mode"), "1");
    bool invalid = false;
    for (int step = 0; step < 200 && !invalid; ++step) {
        game.run("advance 0.1");
        invalid = game.shows("Sorry! Room code is invalid.");
    }
    EXPECT_TRUE(invalid);
}

// A token button of the board: its name is "colour-token-seat".
bool isTokenName(const std::string& name) {
    int dashes = 0;
    for (char c : name) {
        if (c == '-')
            ++dashes;
        else if (c < '0' || c > '9')
            return false;
    }
    return dashes == 2 && name.front() != '-' && name.back() != '-';
}

// One move of a player whose turn it is: the dice when it can be rolled, else a token that can move.
void playWhatIsOffered(MenuSession& game) {
    const std::vector<Node> nodes = game.tree();
    for (const bool wantDice : {true, false}) {
        for (const Node& node : nodes) {
            if (node.kind != "Button" || !node.visible || !node.touchable) continue;
            const bool dice = node.picture.rfind("dice", 0) == 0;
            if (wantDice ? !dice : !isTokenName(node.name)) continue;
            game.run("tap " + std::to_string(node.id));
            return;
        }
    }
}

bool winnerPanelShows(MenuSession& game) {
    return game.hasKind("WinnerPanel");
}

TEST(EconomyControlMode, TwoGamesMeetInAPrivateRoomByItsCodeAndPlayToTheWinnerPanel) {
    Pawnloom::Testing::StandInServer server;
    MenuSession host(ControlModeSession::Options{.seed = 5u, .server = server.address()});
    MenuSession guest(ControlModeSession::Options{.seed = 6u, .server = server.address()});
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(guest.started());
    host.openMainMenu();
    guest.openMainMenu();
    host.run("set GET_USERNAME text Host");
    guest.run("set GET_USERNAME text Guest");

    ASSERT_TRUE(host.tap(InitialScene::kTagFriend, InitialScene::kTagMainView));
    ASSERT_TRUE(host.tap(PrivateRoomPage::kTagCreate));
    const std::string code = host.get("room_private_code");
    ASSERT_TRUE(host.shows("Room Code: " + code));
    ASSERT_TRUE(buttonShowing(host, "Create Room"));
    ASSERT_TRUE(host.tap(menu::ColourPage::kTagPlay));
    // The creator's room has to exist before the friend looks for it.
    for (int step = 0; step < 40; ++step) host.run("advance 0.1");

    joinPrivateRoom(guest, code);
    EXPECT_EQ(guest.get("room_private_code"), code);
    // Both sit in the one room: each shows the other, and the stake is on the table.
    bool met = false;
    for (int step = 0; step < 80 && !met; ++step) {
        host.run("advance 0.25");
        guest.run("advance 0.25");
        met = host.shows("Guest") && guest.shows("Host");
    }
    ASSERT_TRUE(met);
    EXPECT_FALSE(guest.shows("Sorry! Room code is invalid."));
    bool over = false;
    for (int step = 0; step < 8000 && !over; ++step) {
        playWhatIsOffered(host);
        playWhatIsOffered(guest);
        host.run("advance 0.25");
        guest.run("advance 0.25");
        if (step % 8 == 0) over = winnerPanelShows(host) || winnerPanelShows(guest);
    }
    EXPECT_TRUE(over);
}

}  // namespace
