#pragma once

#include <string>

namespace standin {

// What the server keeps of a human player across runs.
struct PlayerRecord {
    std::string id;
    int balance = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
};

}  // namespace standin
