#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "net/wire/Frame.h"

namespace standin {

// One message to a client: the 4-byte header ("1" for a reply or "2" for an update, "0" + type, "0" +
// result, a payload-type byte) and one JSON object with nothing after its "}".
struct ServerMessage {
    static constexpr std::size_t kHeaderSize = Pawnloom::wire::MessageHeaderSize;
    // Longer messages are never sent: the client reads 4096 bytes at a time and some clients no more.
    static constexpr std::size_t kMaxSize = 4095;
    static constexpr char kReplyKind = Pawnloom::wire::ReplyKind;
    static constexpr char kUpdateKind = Pawnloom::wire::UpdateKind;
    static constexpr char kPayloadType = Pawnloom::wire::PayloadType;

    bool reply = true;
    int type = 0;
    int result = 0;
    std::string json;

    static ServerMessage makeReply(int type, int result, std::string json);
    static ServerMessage makeUpdate(int type, std::string json);
    // A reply that carries its result only.
    static ServerMessage resultOnly(int type, int result);

    std::string bytes() const;
};

}  // namespace standin
