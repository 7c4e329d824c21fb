#pragma once

#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

// Who sits where in an online match, as the chat needs it: the player's own seat and records, the
// opponent's, and the two seat panels that bubbles stand at, by seat.
struct ChatSeats {
    int ownSeat = 0;
    std::string ownId;
    std::string ownUserName;
    std::string opponentId;
    std::string opponentName;
    std::array<engine::WeakRef<engine::Node>, 2> panels;

    int opponentSeat() const { return ownSeat == 0 ? 1 : 0; }
};
