#pragma once

#include <string>

namespace Pawnloom {

// A room as the server describes it in its replies and updates.
struct room_struct {
    std::string roomId;
    std::string owner;
    int maxUsers = 0;
    int minUsers = 0;
    bool isActive = false;
    int privateCode = 0;
    int turnTime = 0;
    std::string name;
    int result = 0;
};

}  // namespace Pawnloom
