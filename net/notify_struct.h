#pragma once

#include <string_view>

namespace Pawnloom {

// The decoded header of an update. The payload views the message, which outlives the dispatch.
struct notify_struct {
    int kind = 0;
    int updateType = 0;
    int result = 0;
    unsigned char payloadType = 0;
    int payloadSize = 0;
    std::string_view payload;
};

}  // namespace Pawnloom
