#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "server/FaultSwitches.h"

namespace standin {

// How one server run is set up: where it listens, how it paces and recovers, where it keeps players and
// what it logs. Filled from the command line by parse, or directly by tests.
struct ServerOptions {
    static constexpr int kDefaultPort = 3002;
    static constexpr const char* kKeyEnvironment = "PAWNLOOM_LOGIN_KEY";

    std::string bind = "127.0.0.1";
    int port = kDefaultPort;
    // The login signing key; never logged or printed.
    std::string key;
    // Seconds before a vanished player's seat counts as signed out; negative: the login's own allowance.
    int recoverySeconds = -1;
    int paceMs = 50;
    // Bytes of answers one connection may have queued; past it the server stops reading from it until the
    // queue is below half, and closes it when it stays full for the recovery time.
    std::size_t outputCapBytes = 1024 * 1024;
    // A connection that has not sent its login within idleSeconds, or holds part of a frame for
    // frameSeconds, is closed.
    double idleSeconds = 10;
    double frameSeconds = 30;
    // How long a room must go without a move before the other seat's push moves the turn on; negative:
    // the room's whole turn time, so that nobody can time the seat on turn out within its own clock.
    // Tests whose clients run on a virtual clock set 0.
    int watchdogSeconds = -1;
    std::string dbPath;
    std::string logPath;
    // 0 runs until stopped.
    double exitAfterSeconds = 0;
    // When set, the bound port is written there once the server listens (useful with port 0).
    std::string portFile;
    bool quiet = false;
    FaultSwitches faults;

    // Nothing on a bad command line, with the reason in error; help is set for --help.
    static std::optional<ServerOptions> parse(int argc, const char* const* argv, std::string& error,
                                              bool& help);
    static std::string helpText();
    // The key from the environment when none was given, and the default database in the data folder.
    void fillDefaults();
    static std::string defaultDatabasePath();
};

}  // namespace standin
