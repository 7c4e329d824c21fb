#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "net/wire/Frame.h"

namespace Pawnloom {

// Frames of the requests, as net/wire/Frame.h lays them out.
class RequestFrame {
  public:
    static constexpr std::size_t HeaderSize = wire::RequestHeaderSize;
    static constexpr std::size_t SessionFieldStart = wire::SessionFieldStart;
    static constexpr std::size_t SessionFieldSize = wire::SessionFieldSize;

    static std::string build(int requestCode, int sessionId, std::string_view json);
    static std::string login(std::string_view json);
};

}  // namespace Pawnloom
