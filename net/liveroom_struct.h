#pragma once

#include <vector>

#include "net/player_struct.h"
#include "net/room_struct.h"

namespace Pawnloom {

// A room with its players and, for the live-room state update, the board.
struct liveroom_struct {
    room_struct room;
    std::vector<player_struct> players;
    int result = 0;
    int activePlayerCount = 0;
    std::vector<int> score;
    std::vector<std::vector<int>> owner;
    std::vector<std::vector<int>> box;
    std::vector<std::vector<bool>> boardh;
    std::vector<std::vector<bool>> boardv;
    std::vector<int> emptyTurn;
};

}  // namespace Pawnloom
