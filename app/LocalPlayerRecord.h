#pragma once

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"

namespace app {

// The colour of the online mode being played: the public one when "hasmultiplayer" is set, else the private
// one.
inline int localPlayerColour(const StorageWrapper& storage) {
    return storage.getBoolForKey(keys::hasmultiplayer)
               ? storage.getIntegerForKey(keys::MULTIPLAYER_COLOR)
               : storage.getIntegerForKey(keys::PRIVATE_MULTIPLAYER_COLOR);
}

// What a login reply tells of the player, stored for the menu and the next match: the account, the game
// counters, the name, the country, the version notice and the daily bonus, with the box type from the
// local colour. A reply that lacks a member reads as "" or -1, and what the device holds stays in its
// place (an empty name would make every later login refuse to connect). The balance is the caller's.
inline void storeLoginProfile(StorageWrapper& storage, const char* accountId, int gamesPlayed, int gamesWon,
                              const char* userName, const char* country, const char* versionMessage,
                              const char* latestVersion, int versionMessageVisibility, int dailyBonus) {
    if (accountId && *accountId) storage.setValueForKey(keys::accountid, accountId);
    if (gamesPlayed >= 0) storage.setIntegerForKey(keys::playedgame, gamesPlayed);
    if (gamesWon >= 0) storage.setIntegerForKey(keys::playergamewin, gamesWon);
    if (userName && *userName) storage.setValueForKey(keys::GET_USERNAME, userName);
    storage.setIntegerForKey(keys::playerboxtype, localPlayerColour(storage));
    if (country && *country) storage.setValueForKey(keys::playercountry, country);
    storage.setValueForKey(keys::ludolatestversion, latestVersion ? latestVersion : "");
    storage.setValueForKey(keys::ludoversionmessage, versionMessage ? versionMessage : "");
    if (versionMessageVisibility >= 0)
        storage.setIntegerForKey(keys::ludoversionmessagevisibility, versionMessageVisibility);
    storage.setIntegerForKey(keys::bonusId, dailyBonus < 1 ? keys::bonusId.firstInt : dailyBonus);
}

// The local player's record as the menu's balance sync and the online match send it with their login:
// Player_Class and Player_C carry the same fields, filled from the same stored keys.
template <class Record>
Record localPlayerRecord(const StorageWrapper& storage) {
    Record player;
    player.name = storage.getValueForKey(keys::playername);
    player.id = storage.getValueForKey(keys::accountid);
    player.userName = storage.getValueForKey(keys::GET_USERNAME);
    player.coins = storage.getIntegerForKey(keys::availablechips);
    player.gamesPlayed = storage.getIntegerForKey(keys::playedgame);
    player.gamesWon = storage.getIntegerForKey(keys::playergamewin);
    player.tokens = storage.getIntegerForKey(keys::playertoken);
    player.colour = localPlayerColour(storage);
    player.lineColour = "#ffff";
    player.picture = storage.getValueForKey(keys::user_img_name);
    player.socialId = "0";
    player.deviceToken = storage.getValueForKey(keys::devicetoken);
    player.appVersion = storage.getValueForKey(keys::currentVersion);
    player.country = storage.getValueForKey(keys::playercountry);
    return player;
}

}  // namespace app
