#pragma once

#include <string>
#include <vector>

#include "menu/struct_token_class.h"

// The local player as the menu sends it to the server: the fields of an online seat's record, in the same
// order, filled from the settings store before each balance sync. The unnamed integers, flag and text are
// never set by the menu and travel as zero, false and empty.
struct Player_Class {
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
    std::vector<struct_token_class> tokenRecords;
    bool flag = false;
    std::string extraText;
};
