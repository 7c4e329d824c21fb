#pragma once

#include <string_view>

namespace Pawnloom {

// The client's log lines. They never carry a session id, a signature or the signing key.
class NetLog {
  public:
    static void write(std::string_view line);
};

}  // namespace Pawnloom
