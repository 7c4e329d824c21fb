#pragma once

#include <string_view>

namespace Pawnloom {

// The decoded header of a reply. The payload views the message, which outlives the dispatch.
struct response_struct {
    int kind = 0;
    int requestType = 0;
    int result = 0;
    unsigned char payloadType = 0;
    int payloadSize = 0;
    std::string_view payload;
};

}  // namespace Pawnloom
