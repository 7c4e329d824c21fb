// The tags the menu's nodes carry, written out by hand: handlers switch on them and other code and tests
// find the menu's nodes by them, so a changed constant must show here and not pass through both sides.

#include <gtest/gtest.h>

#include "menu/InitialScene.h"

namespace {

// Compares each constant with a number typed by hand, so renumbering one in the header fails here
// until the table is changed too. Numbers may repeat: the two-player page and the seat row are
// both 3010, and the help button and the web avatar are both 102. A lookup by such a tag must
// start from the right parent. A constant without a row here is not checked.
TEST(MenuTags, EveryTagHasItsOwnNumber) {
    const struct {
        // Names the node in the failure message and takes no part in the comparison.
        const char* node;
        // The value as the menu's code sees it, taken from the header's constant.
        int code;
        // The expected number. It must stay a plain literal, since a constant here would change
        // along with `code` and hide the difference. Colour tags are built by adding 0 to 3 to a
        // first tag, so the three numbers after each first tag are in use as well. Seat 1 runs
        // from 5001 to 5004 and seat 2 from 5005 to 5008, and the colour page from 3004 to 3007,
        // right below its close button at 3008.
        int literal;
    } tags[] = {
        {"main view", InitialScene::kTagMainView, 1004},
        {"settings page and its close button", InitialScene::kTagSettingsPage, 1005},
        {"help page", InitialScene::kTagHelpPage, 1006},
        {"quit dialog's dimming layer", InitialScene::kTagQuitDim, 7002},
        {"toast", InitialScene::kTagToast, 8001},
        {"coin label", InitialScene::kTagCoinLabel, 8002},
        {"quit dialog YES", InitialScene::kTagQuitYes, 1},
        {"quit dialog NO", InitialScene::kTagQuitNo, 0},
        {"page close button", InitialScene::kTagCloseButton, 2007},
        {"leaderboards button", InitialScene::kTagLeaderboards, 100},
        {"settings button", InitialScene::kTagSettings, 101},
        {"help button", InitialScene::kTagHelp, 102},
        {"play with computer", InitialScene::kTagComputer, 2010},
        {"local players", InitialScene::kTagLocal, 2011},
        {"play online", InitialScene::kTagOnline, 2012},
        {"play with friend", InitialScene::kTagFriend, 2013},
        {"player-count page", InitialScene::kTagCountPage, 3014},
        {"player-count page close", InitialScene::kTagCountClose, 3009},
        {"two players radio", InitialScene::kTagTwoPlayerRadio, 8003},
        {"four players radio", InitialScene::kTagFourPlayerRadio, 8004},
        {"player-count PLAY", InitialScene::kTagCountPlay, 8005},
        {"colour page", InitialScene::kTagColourPage, 159},
        {"colour page dimming layer", InitialScene::kTagColourDim, 8014},
        {"colour page close", InitialScene::kTagColourClose, 3008},
        {"colour page PLAY", InitialScene::kTagColourPlay, 1507},
        {"first colour button", InitialScene::kTagFirstColour, 3004},
        {"colour marker", InitialScene::kTagColourMarker, 3000},
        {"two-player page", InitialScene::kTagTwoPlayers, 3010},
        {"three-player page", InitialScene::kTagThreePlayers, 3030},
        {"four-player page", InitialScene::kTagFourPlayers, 3050},
        {"seat row", InitialScene::kTagSeatRow, 3010},
        {"count button 2P", InitialScene::kTagCount2P, 222},
        {"count button 3P", InitialScene::kTagCount3P, 233},
        {"count button 4P", InitialScene::kTagCount4P, 244},
        {"local players PLAY", InitialScene::kTagLocalPlay, 7001},
        {"seat 1 first colour", InitialScene::kTagSeat1FirstColour, 5001},
        {"seat 2 first colour", InitialScene::kTagSeat2FirstColour, 5005},
        {"seat 3 first colour", InitialScene::kTagSeat3FirstColour, 5009},
        {"seat 1 marker", InitialScene::kTagSeat1Marker, 1000},
        {"seat 2 marker", InitialScene::kTagSeat2Marker, 5000},
        {"seat 3 marker", InitialScene::kTagSeat3Marker, 4000},
        {"settings page profile row", InitialScene::kTagProfileRow, 3001},
        {"sound switch", InitialScene::kTagSoundSwitch, 10},
        {"vibration switch", InitialScene::kTagVibrationSwitch, 11},
        {"privacy button", InitialScene::kTagPrivacy, 317},
        {"country panel", InitialScene::kTagCountryPanel, 298},
        {"profile name", InitialScene::kTagProfileName, 502},
        {"web avatar", InitialScene::kTagWebAvatar, 102},
    };
    // EXPECT keeps the loop going after a mismatch, so one run reports every changed tag.
    for (const auto& tag : tags) EXPECT_EQ(tag.code, tag.literal) << tag.node;
}

}  // namespace
