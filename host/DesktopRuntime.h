#pragma once

#include <string>

#include "net/ClientConfig.h"

namespace host {

struct HostOptions;

// What the game takes from its desktop host at start-up: the multiplayer client's configuration (the
// server from --server, the login signing key from the environment or the data folder). The platform
// installs the engine's services and the host the kit stand-ins.
class DesktopRuntime {
  public:
    // The login signing key is never built in: it comes from this variable, or else from the first line
    // of this file in the data folder, or it stays empty.
    static constexpr const char* kSigningKeyEnv = "PAWNLOOM_LOGIN_KEY";
    static constexpr const char* kSigningKeyFile = "login-key";
    static constexpr const char* kPackageId = "com.pawnloom.ludo";

    // Gives the multiplayer client its configuration for a host started with OPTIONS on the data folder
    // DATA_DIR; before the application is created.
    static void configureClient(const HostOptions& options, const std::string& dataDir);

    // The client configuration for a host started with these server settings and data folder.
    static Pawnloom::ClientConfig clientConfigFor(const std::string& serverHost, int serverPort,
                                                  const std::string& dataDir);
    // The signing key as described above; empty when none is set.
    static std::string signingKey(const std::string& dataDir);
};

}  // namespace host
