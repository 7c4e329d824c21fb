#pragma once

#include <string>

namespace Pawnloom {

// What the client needs from the game's settings. The app fills it from the host's --server option and
// from its settings; the signing key has no built-in value and is never logged.
struct ClientConfig {
    static constexpr int DefaultPort = 3002;

    std::string host = "127.0.0.1";
    int port = DefaultPort;
    std::string secretKey;
    std::string packageId = "com.pawnloom.ludo";
};

}  // namespace Pawnloom
