#pragma once

#include <string>
#include <vector>

#include "server/PlayerProfile.h"
#include "server/PlayerRecord.h"

namespace standin {

// A player the server holds in memory: a human (stored counters, a session while connected) or a computer
// player seated by its owner's request.
struct PlayerState {
    PlayerRecord record;
    PlayerProfile profile;
    bool computer = false;
    std::string ownerId;           // the human who asked for the computer player
    int sessionId = 0;             // 0 while no session is logged in as this player
    std::vector<long long> rooms;  // rooms holding its seat or a reservation
};

}  // namespace standin
