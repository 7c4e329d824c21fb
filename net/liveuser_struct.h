#pragma once

#include <string>

namespace Pawnloom {

// Appears only in listener operations that the client never calls.
struct liveuser_struct {
    std::string name;
    std::string locationId;
    std::string customData;
    int result = 0;
};

}  // namespace Pawnloom
