#pragma once

#include <string>

namespace Pawnloom {

// A room chat line.
struct chat_struct {
    std::string chat;
    std::string sender;
    std::string senderName;
};

}  // namespace Pawnloom
