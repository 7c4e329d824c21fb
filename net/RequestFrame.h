#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Pawnloom {

// Frames of the requests: two code digits, "00", the session id field (bytes 4-13), then the JSON text.
// The login is "0000" followed at once by its JSON.
class RequestFrame {
  public:
    static constexpr std::size_t HeaderSize = 14;
    static constexpr std::size_t SessionFieldStart = 4;
    static constexpr std::size_t SessionFieldSize = 10;

    static std::string build(int requestCode, int sessionId, std::string_view json);
    static std::string login(std::string_view json);
};

}  // namespace Pawnloom
