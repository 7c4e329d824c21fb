#pragma once

#include <cstddef>

// How the client's requests and the server's messages are framed on the connection.
namespace Pawnloom::wire {

// A request: two code digits, "00", the session id field (bytes 4-13: the id's digits, then spaces), then
// the JSON object. The login (code 0) is "0000" followed at once by its JSON.
inline constexpr int LoginCode = 0;
inline constexpr std::size_t LoginHeaderSize = 4;
inline constexpr std::size_t SessionFieldStart = 4;
inline constexpr std::size_t SessionFieldSize = 10;
inline constexpr std::size_t RequestHeaderSize = SessionFieldStart + SessionFieldSize;

// A server message: 4 header bytes (the kind, "0" + the request or update type, "0" + the result, a payload
// type byte), then one JSON object that ends at its closing "}".
inline constexpr std::size_t MessageHeaderSize = 4;
inline constexpr char ReplyKind = '1';
inline constexpr char UpdateKind = '2';
inline constexpr char PayloadType = '0';
// An 8-byte message that starts with this byte and carries a big-endian int of 0 or less in bytes 4-7
// stands on its own, with no JSON.
inline constexpr char ShortMessageKind = 0x02;
inline constexpr std::size_t ShortMessageSize = 8;

}  // namespace Pawnloom::wire
