#pragma once

#include <vector>

#include "net/player_struct.h"

namespace Pawnloom {

// Appears only in listener operations that the client never calls.
struct top10users_struct {
    int count = 0;
    std::vector<player_struct> players;
};

}  // namespace Pawnloom
