/*
 * Builds replies and updates and turns them into the bytes a client reads; the factories fix the
 * reply flag, from which bytes() chooses the kind.
 */
#include "server/ServerMessage.h"

#include "net/wire/Keys.h"

namespace standin {

ServerMessage ServerMessage::makeReply(int type, int result, std::string json) {
    return ServerMessage{true, type, result, std::move(json)};
}

ServerMessage ServerMessage::makeUpdate(int type, std::string json) {
    return ServerMessage{false, type, 0, std::move(json)};
}

ServerMessage ServerMessage::resultOnly(int type, int result) {
    return makeReply(type, result,
                     std::string("{\"") + Pawnloom::wire::key::result + "\":" + std::to_string(result) + "}");
}

std::string ServerMessage::bytes() const {
    std::string out;
    out.reserve(kHeaderSize + json.size());
    out += reply ? kReplyKind : kUpdateKind;
    // One character carries the number, so a type above 9 runs past the digits: 12 is sent as '<'.
    out += static_cast<char>('0' + type);
    out += static_cast<char>('0' + (reply ? result : 0));
    out += kPayloadType;
    out += json;
    return out;
}

}  // namespace standin
