#pragma once

#include <vector>

#include "net/room_struct.h"

namespace Pawnloom {

// Appears only in listener operations that the client never calls.
struct matchedroom_struct {
    int result = 0;
    std::vector<room_struct> rooms;
};

}  // namespace Pawnloom
