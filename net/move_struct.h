#pragma once

#include <string>
#include <vector>

namespace Pawnloom {

// A move relayed by the server to every member of the room.
struct move_struct {
    std::string sender;
    std::string moveData;
    std::string nextTurn;
    std::string roomId;
    int nextTurnIndex = 0;
    std::vector<int> emptyTurn;
};

}  // namespace Pawnloom
