#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformOptions.h"

namespace host {

// What the desktop host was started with: the platform's options and the host's own (control mode,
// script, screenshot, the game server, when to stop).
struct HostOptions : engine::PlatformOptions {
    static constexpr const char* kDefaultServerHost = "127.0.0.1";
    static constexpr int kDefaultServerPort = 3002;
    static constexpr int kMaxSide = 8192;

    bool control = false;        // commands from standard input on the virtual clock
    std::string scriptFile;      // commands from this file; the first error ends the run with status 1
    std::string screenshotFile;  // the last frame of a real-time run goes here
    std::string serverHost = kDefaultServerHost;
    int serverPort = kDefaultServerPort;
    bool serverGiven = false;
    std::optional<double> exitAfter;  // seconds of a real-time run; 0 ends after the first presented frame
    std::optional<int> readyFd;       // gets one byte, then is closed, once the first frame is presented
    bool help = false;
    bool verbose = false;  // the log's trace lines too

    bool commandDriven() const { return control || !scriptFile.empty(); }
    // The platform's part, on the virtual clock when commands drive the run.
    engine::PlatformOptions platform() const;

    // Reads ARGS (without the program name). Nothing, with the reason in `error`, on the first bad option.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string* error);
    static const char* usage();
};

}  // namespace host
