#pragma once

#include <string>

namespace Pawnloom {

// A player as the server describes it: in the players arrays, in the subscribe reply and in the login reply.
struct player_struct {
    std::string name;
    std::string playerId;
    std::string userName;
    int score = 0;
    int isVirtual = 0;
    int sessionId = 0;
    int extraInt1 = 0;
    int extraInt2 = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
    std::string lineColour;
    std::string country;
    std::string versionUpdateMessage;
    std::string latestVersion;
    int versionUpdateDisplay = 0;
    std::string imageUrl;
    std::string facebookId;
    std::string deviceToken;
    int boxType = 0;
    int dailyBonus = 0;
    std::string gameTitle;
    std::string gameDescription;
    std::string gamePlatform;
    std::string gameVersion;
    std::string gamePackage;
    std::string iosCurrentVersion;
    std::string iosMinVersion;
    std::string androidCurrentVersion;
    std::string androidMinVersion;
};

}  // namespace Pawnloom
