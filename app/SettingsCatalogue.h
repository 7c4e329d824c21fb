#pragma once

// Every key the game keeps in the settings store, with the type it is always used with and how it gets
// its first value. The constants carry the keys' own texts; the menu, the match scenes and the
// application object use them instead of repeating the literals, so that a key means one thing and has
// one type everywhere. The hand-over keys are how the menu tells a match what to play.

#include <array>
#include <string_view>

#include "app/SettingKey.h"

namespace app::keys {

using enum SettingType;
using enum FirstValue;

// The most bytes read of a text the game shows; a longer one (from a damaged or tampered file) is cut,
// so that it cannot stall start-up or fill the memory with one label.
inline constexpr std::uint32_t kShownName = 256;
inline constexpr std::uint32_t kShownNames = 4 * kShownName + 3;  // four names and their separators
inline constexpr std::uint32_t kShownPicture = 2048;              // a picture name or a web address
inline constexpr std::uint32_t kShownMessage = 1024;

// Player account and device.
inline constexpr SettingKey accountid{"accountid", Text, EachMenuStart};
inline constexpr SettingKey uniqueId{"uniqueId", Text, EachMenuStart};
inline constexpr SettingKey currentVersion{"currentVersion", Text, EachMenuStart};
inline constexpr SettingKey devicetoken{"devicetoken", Text, EachMenuStart};
inline constexpr SettingKey appInstalled{"appInstalled", Bool, Fixed, true};
inline constexpr SettingKey isFirstLaunch{"isFirstLaunch", Bool, Absent};
inline constexpr SettingKey isLogin{"isLogin", Bool, Absent};
inline constexpr SettingKey islocalnotification{"islocalnotification", Bool, Absent};

// Coins and counters.
inline constexpr SettingKey availablechips{"availablechips", Int, Fixed, false, 25000};
inline constexpr SettingKey chipcount{"chipcount", Int, Fixed, false, 0};
inline constexpr SettingKey playedgame{"playedgame", Int, Fixed, false, 0};
inline constexpr SettingKey playergamewin{"playergamewin", Int, Fixed, false, 0};
inline constexpr SettingKey player_score_offline_mode{"player_score_offline_mode", Int, Absent};
// True from a coin credit until a balance sync or an online login has sent that balance to the server, so
// that a login never replaces coins the server has not seen yet.
inline constexpr SettingKey balanceunsynced{"balanceunsynced", Bool, Absent};

// Daily bonus and spin wheel.
inline constexpr SettingKey bonusId{"bonusId", Int, Seed, false, 1000};
inline constexpr SettingKey bonustime{"bonustime", Int, Seed};
inline constexpr SettingKey bonusyear{"bonusyear", Int, Seed};
inline constexpr SettingKey dailyBonustime{"dailyBonustime", Int, Seed};
inline constexpr SettingKey dailyBonusyear{"dailyBonusyear", Int, Seed};
inline constexpr SettingKey isSetDailyBonusData{"isSetDailyBonusData", Bool, Seed, true};
inline constexpr SettingKey isSetSpinWheelData{"isSetSpinWheelData", Bool, Seed, true};

// What the server reports about versions.
inline constexpr SettingKey ludolatestversion{"ludolatestversion", Text, Fixed, false, 0, ""};
inline constexpr SettingKey ludoversionmessage{"ludoversionmessage", Text, Fixed, false, 0, ""};
inline constexpr SettingKey ludoversionmessagevisibility{"ludoversionmessagevisibility", Int, Fixed, false,
                                                         0};

// Profile.
inline constexpr SettingKey GET_USERNAME{"GET_USERNAME", Text, Absent, false, 0, "", nullptr, kShownName};
inline constexpr SettingKey playername{"playername", Text,           CopyOfKey, false, 0,
                                       "",           "GET_USERNAME", kShownName};
inline constexpr SettingKey playercountry{"playercountry", Text, Fixed, false, 0, "", nullptr, kShownPicture};
inline constexpr SettingKey playertoken{"playertoken", Int, Fixed, false, 0};
inline constexpr SettingKey playerboxtype{"playerboxtype", Int, CopyOfKey, false, 0, "", "MULTIPLAYER_COLOR"};
inline constexpr SettingKey user_img_name{"user_img_name", Text,         CopyOfKey, false, 0, "",
                                          "user_img_name", kShownPicture};

// Switches of the settings page.
inline constexpr SettingKey sound{"sound", Bool, Fixed, true};
inline constexpr SettingKey vibration{"vibration", Bool, Fixed, true};
inline constexpr SettingKey notification{"notification", Bool, Fixed, true};

// Match hand-over from the menu to a match scene.
inline constexpr SettingKey hasVirtualPlayer{"hasVirtualPlayer", Bool, Absent};
inline constexpr SettingKey hasmultiplayer{"hasmultiplayer", Bool, Absent};
inline constexpr SettingKey hasprivatemultiplayer{"hasprivatemultiplayer", Bool, Absent};
inline constexpr SettingKey has2p{"has2p", Bool, Absent};
inline constexpr SettingKey has3P{"has3P", Bool, Absent};
inline constexpr SettingKey has4P{"has4P", Bool, Absent};
inline constexpr SettingKey selected_player_count_vs_computer{"selected_player_count_vs_computer", Int,
                                                              Absent};
inline constexpr SettingKey VIRTUAL_PLAYER_SEQUENCE{"VIRTUAL_PLAYER_SEQUENCE", Text, Absent};
inline constexpr SettingKey TWO_PLAYER_SEQUENCE{"TWO_PLAYER_SEQUENCE", Text, Absent};
inline constexpr SettingKey THREE_PLAYER_SEQUENCE{"THREE_PLAYER_SEQUENCE", Text, Absent};
inline constexpr SettingKey TWOP_USERNAMESEQUENCE{
    "TWOP_USERNAMESEQUENCE", Text, Absent, false, 0, "", nullptr, kShownNames};
inline constexpr SettingKey THRREP_USERNAMESEQUENCE{
    "THRREP_USERNAMESEQUENCE", Text, Absent, false, 0, "", nullptr, kShownNames};
inline constexpr SettingKey FOURP_USERNAMESEQUENCE{
    "FOURP_USERNAMESEQUENCE", Text, Absent, false, 0, "", nullptr, kShownNames};
inline constexpr SettingKey MULTIPLAYER_COLOR{"MULTIPLAYER_COLOR", Int, Absent};
inline constexpr SettingKey PRIVATE_MULTIPLAYER_COLOR{"PRIVATE_MULTIPLAYER_COLOR", Int, Absent};
inline constexpr SettingKey goldenRoomKey{"goldenRoomKey", Int, Absent};
inline constexpr SettingKey room_private_code{"room_private_code", Int, Absent};
inline constexpr SettingKey room_private_mode{"room_private_mode", Int, Fixed, false, 1};

// The online match's own keys.
inline constexpr SettingKey roomid{"roomid", Text, Absent};
inline constexpr SettingKey singout{"singout", Bool, Absent};
inline constexpr SettingKey virtualplayer{"virtualplayer", Bool, Absent};
inline constexpr SettingKey VPID{"VPID", Text, EachMenuStart, false, 0, ""};
inline constexpr SettingKey msg{"msg", Text, Absent};
inline constexpr SettingKey PLAYER_WINNER_REASON{"PLAYER_WINNER_REASON", Text, Absent, false, 0, "", nullptr,
                                                 kShownMessage};

inline constexpr std::array all{
    accountid,
    uniqueId,
    currentVersion,
    devicetoken,
    appInstalled,
    isFirstLaunch,
    isLogin,
    islocalnotification,
    availablechips,
    chipcount,
    playedgame,
    playergamewin,
    player_score_offline_mode,
    balanceunsynced,
    bonusId,
    bonustime,
    bonusyear,
    dailyBonustime,
    dailyBonusyear,
    isSetDailyBonusData,
    isSetSpinWheelData,
    ludolatestversion,
    ludoversionmessage,
    ludoversionmessagevisibility,
    GET_USERNAME,
    playername,
    playercountry,
    playertoken,
    playerboxtype,
    user_img_name,
    sound,
    vibration,
    notification,
    hasVirtualPlayer,
    hasmultiplayer,
    hasprivatemultiplayer,
    has2p,
    has3P,
    has4P,
    selected_player_count_vs_computer,
    VIRTUAL_PLAYER_SEQUENCE,
    TWO_PLAYER_SEQUENCE,
    THREE_PLAYER_SEQUENCE,
    TWOP_USERNAMESEQUENCE,
    THRREP_USERNAMESEQUENCE,
    FOURP_USERNAMESEQUENCE,
    MULTIPLAYER_COLOR,
    PRIVATE_MULTIPLAYER_COLOR,
    goldenRoomKey,
    room_private_code,
    room_private_mode,
    roomid,
    singout,
    virtualplayer,
    VPID,
    msg,
    PLAYER_WINNER_REASON,
};

// The catalogue entry for a key's text, or null for a text that is no key of the game.
constexpr const SettingKey* find(std::string_view name) {
    for (const SettingKey& key : all) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

}  // namespace app::keys
