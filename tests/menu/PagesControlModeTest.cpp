// The real program in control mode from fresh data folders: a newcomer's way from the login page to the
// main menu, and a share of the menu with drawing on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menu/InitialScene.h"
#include "tests/menu/support/PagesSession.h"
#include "tests/support/JpegHeader.h"
#include "tests/support/ScratchDir.h"

namespace {

using Node = TreeNode;

// Drives the program through text commands to a PagesSession and judges it by what it shows, by
// the values it has stored and by the host calls in its journal. Those calls arrive as JSON
// arrays, which argText unpacks by position; an argument that is absent or not a string reads as
// empty, so the comparison decides and no null is followed. Each test declares its ScratchDir
// before the session, so the folder outlives the program that writes in it.
std::string argText(const cJSON* args, int index) {
    const cJSON* item = cJSON_GetArrayItem(args, index);
    return cJSON_IsString(item) ? item->valuestring : "";
}

TEST(PagesControlMode, ANewcomerGoesFromTheGuestLoginThroughTheProfileToTheMainMenu) {
    ScratchDir data;
    {
        // The inner scope ends this session before another opens the same folder, so the second
        // knows only what the first left there.
        PagesSession game(data.path());
        ASSERT_TRUE(game.started());
        game.run("advance 1.2");
        EXPECT_TRUE(game.shows("Login"));
        EXPECT_FALSE(game.showsTag(InitialScene::kTagMainView));

        ASSERT_TRUE(game.tapText("Guest Login"));
        const auto events = game.journalled("analytics.logEvent");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(argText(events[0].get(), 0), "GUEST LOGIN");
        EXPECT_EQ(argText(events[0].get(), 1), "Click");
        EXPECT_EQ(argText(events[0].get(), 2), "");
        EXPECT_EQ(cJSON_GetArrayItem(events[0].get(), 3)->valueint, 1);
        EXPECT_TRUE(game.shows("ENTER YOUR NAME"));
        EXPECT_TRUE(game.shows("India"));

        ASSERT_TRUE(game.tapText("GO"));
        EXPECT_TRUE(game.shows("Please Enter Your Name!!"));
        // The refused GO leaves no name behind. isLogin is compared as not "true", so an unset
        // value passes as well as a false one.
        EXPECT_EQ(game.get("GET_USERNAME"), "");
        EXPECT_NE(game.get("isLogin"), "true");
        game.run("advance 1.1");

        ASSERT_TRUE(
            game.tap([](const Node& node, const std::vector<Node>&) { return node.kind == "TextField"; }));
        game.run("type Newcomer");
        game.run("key enter");
        ASSERT_TRUE(
            game.tap([](const Node& node, const std::vector<Node>&) { return node.name == "usr7.png"; }));
        ASSERT_TRUE(game.tap([](const Node& node, const std::vector<Node>&) {
            return node.kind == "Button" && node.text == "India";
        }));
        // Row 22 lies below the list's visible part.
        ASSERT_NO_FATAL_FAILURE(game.scrollToCountry(22, 20));
        ASSERT_TRUE(game.tap(PagesSession::countryRow(22)));
        EXPECT_TRUE(game.shows("Bosnia-And- Herzegovina"));
        ASSERT_TRUE(game.tapText("GO"));
        game.run("advance 0.1");

        EXPECT_EQ(game.get("GET_USERNAME"), "Newcomer");
        EXPECT_EQ(game.get("user_img_name"), "usr7.png");
        // The row number becomes the stored file name: row 22 is kept as 22.png.
        EXPECT_EQ(game.get("playercountry"), "22.png");
        EXPECT_EQ(game.get("isLogin"), "true");
        // Whatever its name suggests, this flag turns true once the first profile is complete.
        EXPECT_EQ(game.get("isFirstLaunch"), "true");
        EXPECT_TRUE(game.showsTag(InitialScene::kTagMainView));
        EXPECT_TRUE(game.shows("Newcomer"));
        EXPECT_FALSE(game.shows("Guest Login"));
    }
    PagesSession again(data.path());
    ASSERT_TRUE(again.started());
    again.run("advance 1.2");
    EXPECT_TRUE(again.showsTag(InitialScene::kTagMainView));
    EXPECT_FALSE(again.shows("Guest Login"));
    EXPECT_FALSE(again.shows("ENTER YOUR NAME"));
}

TEST(PagesControlMode, TheShareButtonWritesAnRgbSnapshotInTheHostsFolderAndShares) {
    ScratchDir data;
    PagesSession game(data.path(), true);
    ASSERT_TRUE(game.started());
    game.run("clock 2024-06-15 12:00:00");
    game.run("set isLogin bool true");
    game.run("set isFirstLaunch bool true");
    game.run("set isSetDailyBonusData bool true");
    // The stored day counts from zero: January to May 2024 have 31+29+31+30+31 = 152 days, and 14
    // more lead to 15 June, day 166. It matches the clock set above, so today's bonus counts as
    // taken.
    game.run("set dailyBonustime int 166");
    game.run("set dailyBonusyear int 2024");
    game.run("advance 1.2");
    ASSERT_TRUE(
        game.tap([](const Node& node, const std::vector<Node>&) { return node.picture == "shareImg.png"; }));
    game.run("advance 0.2");

    const auto shares = game.journalled("share.share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(argText(shares[0].get(), 0), "Ludo Fernquill - Multiplayer Game ");
    EXPECT_EQ(argText(shares[0].get(), 1), "Ludo Tamberlit");
    const std::string snapshot = argText(shares[0].get(), 2);
    EXPECT_EQ(std::filesystem::path(snapshot).filename(), "snapshot.jpg");
    // The picture lies exactly one folder below the data folder. The shared path is absolute, so
    // the expected one is made absolute too.
    EXPECT_EQ(std::filesystem::path(snapshot).parent_path().parent_path(),
              std::filesystem::absolute(data.path()));
    // Three components mean colour without an alpha channel; a grey JPEG would have one.
    EXPECT_EQ(jpegComponents(snapshot), 3);
    EXPECT_TRUE(argText(shares[0].get(), 3).starts_with("PlayStore Link https://"));
}

}  // namespace
