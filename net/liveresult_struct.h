#pragma once

#include <string>
#include <vector>

namespace Pawnloom {

// Appears only in listener operations that the client never calls.
struct liveresult_struct {
    int result = 0;
    std::vector<std::string> list;
};

}  // namespace Pawnloom
