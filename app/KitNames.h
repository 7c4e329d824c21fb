#pragma once

// The names the game gives the kits: ad placements, leaderboards, analytics events and screens. The kits
// and their dashboards know the game by these texts, so they stay exactly as they are.

namespace app::kitnames {

// Ad placements.
inline constexpr const char* kRewardVideo = "ludo-reward";
inline constexpr const char* kMenuBanner = "ludo_menu_screen_banner";
inline constexpr const char* kQuitBanner = "pawnloom_quit_banner";
inline constexpr const char* kComputerBanner = "ludo-computer-banner";
inline constexpr const char* kComputerInterstitial = "ludo-computer-interstitial";
inline constexpr const char* kLocalBanner = "ludo-local-banner";
inline constexpr const char* kLocalInterstitial = "ludo-local-interstitial";
inline constexpr const char* kGameLoadInterstitial = "ludo-on-game-load-interstitial";
inline constexpr const char* kMultiplayerBanner = "ludo-multiplayer-banner";
inline constexpr const char* kMultiplayerInterstitial = "ludo-multiplayer-interstitial";

// Leaderboards: the online winner's balance, and offline wins against the computer.
inline constexpr const char* kOnlineLeaderboard = "Ludo_Leaderboard";
inline constexpr const char* kComputerLeaderboard = "Ludo Leaderboard VS System Player";

// Analytics: every event has this category, an empty label and the value 1, and is followed by a screen.
inline constexpr const char* kEventCategory = "Click";
inline constexpr const char* kEventLabel = "";
inline constexpr int kEventValue = 1;
inline constexpr int kDispatchSeconds = 1;

struct ClickEvent {
    const char* event;
    const char* screen;
};

inline constexpr ClickEvent kPlayWithComputer{"PLAY WITH COMPUTER", "COMPUTER"};
inline constexpr ClickEvent kPlayLocalMode{"PLAY LOCAL MODE", "PLAY IN LOCAL MODE"};
inline constexpr ClickEvent kPlayOnlineMultiplayer{"PLAY ONLINE MULTIPLAYER", "ONLINE MULTIPLAYER"};
inline constexpr ClickEvent kPlayWithFriend{"PLAY WITH FRIEND", "PRIVATE FRIEND"};
inline constexpr ClickEvent kGuestLogin{"GUEST LOGIN", "GUEST LOGIN"};
inline constexpr ClickEvent kShareForCoins{"SHARE ON FB AND GET 2K", "SHARE ON FB AND GET 2K"};
// The six stake rooms, by stake room number 0 to 5; the 6000-coin room has always been reported as 7000.
inline constexpr ClickEvent kStakeRooms[6] = {
    {"PLAY_IN_ROOM_1000", "PLAY_IN_ROOM_1000"}, {"PLAY_IN_ROOM_2000", "PLAY_IN_ROOM_2000"},
    {"PLAY_IN_ROOM_3000", "PLAY_IN_ROOM_3000"}, {"PLAY_IN_ROOM_4000", "PLAY_IN_ROOM_4000"},
    {"PLAY_IN_ROOM_5000", "PLAY_IN_ROOM_5000"}, {"PLAY_IN_ROOM_7000", "PLAY_IN_ROOM_7000"},
};

// The native share sheet: show its dialog, on the platform with code 3.
inline constexpr bool kShareShowsDialog = true;
inline constexpr int kSharePlatform = 3;

}  // namespace app::kitnames
