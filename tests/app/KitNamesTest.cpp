// The names the kits know the game by, written out by hand: the ad units, leaderboards and analytics
// reports behind them are set up under these texts, so a renamed constant must show here and not pass
// through the code and its tests alike.

#include <gtest/gtest.h>

#include <string>

#include "app/KitNames.h"

namespace kitnames = app::kitnames;

namespace {

// Compares each name constant with a literal typed out beside it, first the ad placements and
// leaderboards, then the click events with their screens. Both tests walk a local table, so a new
// constant is covered only once a row is added for it. Changing a text means changing it in the
// constant and in the table.
TEST(KitNames, AdPlacementsAndLeaderboardsKeepTheirTexts) {
    const struct {
        const char* code;
        const char* literal;
    } names[] = {
        {kitnames::kRewardVideo, "ludo-reward"},
        {kitnames::kMenuBanner, "ludo_menu_screen_banner"},
        {kitnames::kQuitBanner, "pawnloom_quit_banner"},
        {kitnames::kComputerBanner, "ludo-computer-banner"},
        {kitnames::kComputerInterstitial, "ludo-computer-interstitial"},
        {kitnames::kLocalBanner, "ludo-local-banner"},
        {kitnames::kLocalInterstitial, "ludo-local-interstitial"},
        {kitnames::kGameLoadInterstitial, "ludo-on-game-load-interstitial"},
        {kitnames::kMultiplayerBanner, "ludo-multiplayer-banner"},
        {kitnames::kMultiplayerInterstitial, "ludo-multiplayer-interstitial"},
        {kitnames::kOnlineLeaderboard, "Ludo_Leaderboard"},
        {kitnames::kComputerLeaderboard, "Ludo Leaderboard VS System Player"},
    };
    // Turning one side into a std::string compares the characters; two plain char pointers would
    // be compared by address.
    for (const auto& name : names) EXPECT_EQ(std::string(name.code), name.literal);
}

// Each click event carries two texts, the event and the screen reported with it, and both are
// checked.
TEST(KitNames, AnalyticsEventsKeepTheirTextsAndScreens) {
    // The first four rows have a screen text that differs from the event, so the two columns
    // cannot be filled from one another. Guest login, sharing and the stake rooms use the same
    // text twice. Room indexes 0 to 4 stand for 1000 to 5000, and index 5 for 7000.
    const struct {
        kitnames::ClickEvent code;
        const char* event;
        const char* screen;
    } events[] = {
        {kitnames::kPlayWithComputer, "PLAY WITH COMPUTER", "COMPUTER"},
        {kitnames::kPlayLocalMode, "PLAY LOCAL MODE", "PLAY IN LOCAL MODE"},
        {kitnames::kPlayOnlineMultiplayer, "PLAY ONLINE MULTIPLAYER", "ONLINE MULTIPLAYER"},
        {kitnames::kPlayWithFriend, "PLAY WITH FRIEND", "PRIVATE FRIEND"},
        {kitnames::kGuestLogin, "GUEST LOGIN", "GUEST LOGIN"},
        {kitnames::kShareForCoins, "SHARE ON FB AND GET 2K", "SHARE ON FB AND GET 2K"},
        {kitnames::kStakeRooms[0], "PLAY_IN_ROOM_1000", "PLAY_IN_ROOM_1000"},
        {kitnames::kStakeRooms[1], "PLAY_IN_ROOM_2000", "PLAY_IN_ROOM_2000"},
        {kitnames::kStakeRooms[2], "PLAY_IN_ROOM_3000", "PLAY_IN_ROOM_3000"},
        {kitnames::kStakeRooms[3], "PLAY_IN_ROOM_4000", "PLAY_IN_ROOM_4000"},
        {kitnames::kStakeRooms[4], "PLAY_IN_ROOM_5000", "PLAY_IN_ROOM_5000"},
        {kitnames::kStakeRooms[5], "PLAY_IN_ROOM_7000", "PLAY_IN_ROOM_7000"},
    };
    for (const auto& e : events) {
        EXPECT_EQ(std::string(e.code.event), e.event);
        // The expected event is added to the message because a screen text alone may not tell
        // which row failed.
        EXPECT_EQ(std::string(e.code.screen), e.screen) << e.event;
    }
    EXPECT_EQ(std::string(kitnames::kEventCategory), "Click");
    // The label is meant to be empty, and the check keeps it so.
    EXPECT_EQ(std::string(kitnames::kEventLabel), "");
    EXPECT_EQ(kitnames::kEventValue, 1);
}

}  // namespace
