#pragma once

// The desktop host: it sets up the platform for its command line, turns the window's events into the
// game's input and life cycle, and drives the frames, in real time (a window, or headless) or on the
// virtual clock under commands (the control mode and --script).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "host/HostOptions.h"

namespace engine {
class Application;
}

namespace host {

class SdlEventTranslator;

class DesktopHost {
  public:
    // The platform for OPTIONS, with the desktop host's answers to the host bridge. Nothing, with the
    // reason in `error`, when it cannot be set up.
    static std::unique_ptr<DesktopHost> create(HostOptions options, std::string* error);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    engine::Platform& platform() { return *platform_; }
    const HostOptions& options() const { return options_; }

    // Launches the application on the platform and starts listening to the window.
    bool launch(engine::Application& application, std::string* error);
    // After launch: runs until the game ends, the window closes, the commands end or --exit-after is
    // reached. Returns the process's exit status.
    int run();

    // A control command the engine does not know, answered by whoever registered it (the kit stand-ins):
    // the handler gets the command's words and returns an error text, empty for "ok".
    using ControlCommand = std::function<std::string(const std::vector<std::string>& words)>;
    void addControlCommand(const std::string& name, ControlCommand handler) {
        controlCommands_[name] = std::move(handler);
    }
    const ControlCommand* controlCommand(const std::string& name) const {
        const auto found = controlCommands_.find(name);
        return found == controlCommands_.end() ? nullptr : &found->second;
    }

  private:
    explicit DesktopHost(HostOptions options);
    // After the last frame of --exit-after: the screenshot it was to give, taken now if that frame gave none.
    void finishScreenshot(bool& written);
    void tellFirstFramePresented();
    int runRealTime();
    int runCommands();
    // Handles the pending window events (handing input to the game only when DELIVER_INPUT); false once
    // the window was closed.
    bool pumpEvents(bool deliverInput);

    HostOptions options_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<SdlEventTranslator> translator_;
    std::map<std::string, ControlCommand> controlCommands_;
};

}  // namespace host
