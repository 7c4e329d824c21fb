#pragma once

#include <memory>

#include "engine/render/GlContext.h"

namespace engine {

// The game as the platform loop sees it: one object for the life of the process, created by
// createApplication() and told about the start and the life cycle. Every hook runs on the main thread.
class Application {
  public:
    virtual ~Application() = default;

    // Once, after the stage and the backend exist and before the first frame. Returns false when the game
    // cannot start; the host then exits with an error.
    virtual bool didFinishLaunching() = 0;
    // The player left the game (window minimised or unfocused; the control command "background"). The
    // application stops the frame loop itself.
    virtual void didEnterBackground() = 0;
    // The player came back; the application restarts the frame loop itself.
    virtual void willEnterForeground() = 0;
    // Asked before the drawing surface is made.
    virtual GlAttributes glContextAttributes() const { return {}; }
};

// Provided by the game library.
std::unique_ptr<Application> createApplication();

}  // namespace engine
