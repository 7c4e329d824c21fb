#pragma once

#include <string>

namespace Pawnloom {

// Everything the login carries, copied out of the client and its globals when a connection starts, so that
// the connect worker never reads the client.
struct LoginProfile {
    std::string userName;
    std::string imageUrl;
    std::string facebookId;
    int score = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int token = 0;
    std::string country;
    int boxType = 0;
    std::string deviceToken;
    std::string gameVersion;
    std::string accountId;
    bool isRegistration = false;
    bool isGuest = true;
    int recoveryTime = 0;
    std::string packageId;
};

}  // namespace Pawnloom
