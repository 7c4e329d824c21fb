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
