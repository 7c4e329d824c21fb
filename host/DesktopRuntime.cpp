/*
 * Fills the multiplayer client's configuration and hands it over in one call. The key is looked up
 * anew whenever a configuration is built, and a missing one is logged rather than treated as a
 * failure, so the client is configured either way.
 */
#include "host/DesktopRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/Log.h"
#include "host/HostOptions.h"
#include "net/Client.h"

namespace host {
namespace {

std::string trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    // For " ab\n" the first non-blank is at 1 and the last at 2, so 2 characters are kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void DesktopRuntime::configureClient(const HostOptions& options, const std::string& dataDir) {
    Pawnloom::Client::setConfiguration(clientConfigFor(options.serverHost, options.serverPort, dataDir));
}

Pawnloom::ClientConfig DesktopRuntime::clientConfigFor(const std::string& serverHost, int serverPort,
                                                       const std::string& dataDir) {
    Pawnloom::ClientConfig config;
    config.host = serverHost;
    config.port = serverPort;
    config.secretKey = signingKey(dataDir);
    config.packageId = kPackageId;
    return config;
}

std::string DesktopRuntime::signingKey(const std::string& dataDir) {
    // A variable set to an empty text counts as unset and lets the file decide. Its value is used
    // untrimmed, unlike the file's line.
    if (const char* fromEnvironment = std::getenv(kSigningKeyEnv); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    std::ifstream file(std::filesystem::path(dataDir) / kSigningKeyFile);
    std::string line;
    if (file && std::getline(file, line)) return trimmed(line);
    engine::log("no login signing key is set (%s or %s in the data folder)", kSigningKeyEnv, kSigningKeyFile);
    return {};
}

}  // namespace host
