#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/Clock.h"

namespace engine {

// What the platform is set up with: the drawing backend, where the game's files live, and how its clocks
// and random draws start. The host fills it in from whatever it was started with.
struct PlatformOptions {
    enum class Backend {
        Window,     // a window, real time
        Offscreen,  // no window, an offscreen GL ES context, so frames can be captured
        Logic,      // no drawing at all
    };

    Backend backend = Backend::Window;
    // Frames advance only when the host says so (its commands), and then draw nothing unless a capture
    // waits for them: a frame only arranges the layouts.
    bool virtualClock = false;
    std::string dataDir;       // empty: the user's data folder
    std::string resourcesDir;  // empty: the build's resources folder
    std::string journalFile;   // empty: no journal file
    std::optional<std::uint32_t> seed;
    std::optional<CalendarTime> clockStart;  // the wall clock starts here and runs with the stage
    int width = 450;
    int height = 800;

    bool headless() const { return backend != Backend::Window; }
};

}  // namespace engine
