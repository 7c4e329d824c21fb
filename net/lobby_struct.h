#pragma once

#include <string>

namespace Pawnloom {

// Appears only in listener operations that the client never calls.
struct lobby_struct {
    std::string id;
    std::string owner;
    int maxUsers = 0;
    std::string name;
    bool isPrimary = false;
    int result = 0;
};

}  // namespace Pawnloom
