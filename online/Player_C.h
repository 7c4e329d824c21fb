#pragma once

#include <string>
#include <vector>

#include "online/struct_token.h"

// One seat's profile in an online match: the local player's from the settings store, every other seat's
// from the server's player record. The unnamed integers, flag and text travel with the record and are not
// read by the match.
struct Player_C {
    std::string name;
    int isVirtual = 0;
    std::string id;
    std::string userName;
    int coins = 0;
    int extraInt1 = 0;
    int extraInt2 = 0;
    int extraInt3 = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int tokens = 0;
    int colour = 0;
    std::string lineColour;
    std::string picture;
    std::string socialId;
    std::string idCopy;
    std::string deviceToken;
    std::string appVersion;
    std::string country;
    int extraInt4 = 0;
    std::vector<struct_token> tokenRecords;
    bool flag = false;
    std::string extraText;
};
