#pragma once

#include <string>

namespace standin {

// A player seated in a room.
struct Seat {
    std::string playerId;
    int colour = 0;
    int skippedTurns = 0;
    bool computer = false;
    bool paidFee = false;
};

}  // namespace standin
