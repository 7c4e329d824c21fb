#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Clock.h"

namespace engine {

// What the host was started with. The application reads it through Platform::current().options().
struct HostOptions {
    enum class Backend {
        Window,     // an SDL window, real time
        Offscreen,  // --headless: no window, an offscreen GL ES context, so frames can be captured
        Logic,      // --headless --no-gl: no drawing at all
    };

    static constexpr const char* kDefaultServerHost = "127.0.0.1";
    static constexpr int kDefaultServerPort = 3002;
    static constexpr int kMaxSide = 8192;

    Backend backend = Backend::Window;
    bool control = false;        // commands from standard input on the virtual clock
    std::string scriptFile;      // commands from this file; the first error ends the run with status 1
    std::string dataDir;         // empty: the user's data folder
    std::string resourcesDir;    // empty: the build's resources folder
    std::string journalFile;     // empty: no journal file
    std::string screenshotFile;  // the last frame of a real-time run goes here
    std::string serverHost = kDefaultServerHost;
    int serverPort = kDefaultServerPort;
    bool serverGiven = false;
    std::optional<std::uint32_t> seed;
    std::optional<CalendarTime> clockStart;  // --clock: the wall clock starts here and runs with the stage
    std::optional<double> exitAfter;  // seconds of a real-time run; 0 ends after the first presented frame
    std::optional<int> readyFd;       // gets one byte, then is closed, once the first frame is presented
    int width = 450;
    int height = 800;
    bool help = false;
    bool verbose = false;  // the log's trace lines too

    bool headless() const { return backend != Backend::Window; }
    bool commandDriven() const { return control || !scriptFile.empty(); }

    // Reads ARGS (without the program name). Nothing, with the reason in `error`, on the first bad option.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string* error);
    static const char* usage();
};

}  // namespace engine
