#pragma once

// The platform loop: it owns the stage, the drawing backend and the services, launches the application
// and then drives frames, in real time (a window, or headless) or on the virtual clock under commands.
//
// One platform exists at a time (`Platform::current()`); the application reaches the services and the
// host's options through it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Stage.h"
#include "engine/platform/HostOptions.h"

namespace engine {

class Application;
class DesktopHostBridge;
class DeviceControls;
class UrlOpener;
class GlContext;
class GlesRenderer;
class HostBridge;
class Journal;
class SettingsStore;
class SdlEventTranslator;
class SetClock;
struct CalendarTime;
class SoundEffects;

class Platform {
  public:
    // Sets up the services for OPTIONS (data folder, store, journal, seed, resources). Nothing, with the
    // reason in `error`, when one of them cannot be used (a journal file that cannot be opened).
    static std::unique_ptr<Platform> create(HostOptions options, std::string* error);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& current();
    static Platform* currentOrNull();

    // Makes the drawing backend the application asks for and calls its launch hook. False, with the
    // reason in `error`, when the window or context cannot be made or the application fails to start.
    // A headless offscreen context that cannot be made falls back to drawing nothing, with a log line.
    bool launch(Application& application, std::string* error);
    // After launch: runs until the game ends, the window closes, the commands end or --exit-after is
    // reached. Returns the process's exit status.
    int run();

    const HostOptions& options() const { return options_; }
    Stage& stage() { return *stage_; }
    SettingsStore& settings() { return *settings_; }
    Journal& journal() { return *journal_; }
    SoundEffects& sound() { return *sound_; }
    HostBridge& hostBridge();
    const std::string& dataDir() const { return dataDir_; }

    // Whether frames are drawn (a window or an offscreen context).
    bool hasView() const { return renderer_ != nullptr; }
    // Renames the window; without one only remembered.
    void setViewTitle(const std::string& title);
    const std::string& viewTitle() const { return viewTitle_; }

    // Sets the game's wall clock to START, from where it runs with the stage's time (--clock and the
    // control command "clock").
    void installSetClock(const CalendarTime& start);

    // A control command the engine does not know, answered by whoever registered it (the host's kit
    // stand-ins): the handler gets the command's words and returns an error text, empty for "ok".
    using ControlCommand = std::function<std::string(const std::vector<std::string>& words)>;
    void addControlCommand(const std::string& name, ControlCommand handler) {
        controlCommands_[name] = std::move(handler);
    }
    const ControlCommand* controlCommand(const std::string& name) const {
        const auto found = controlCommands_.find(name);
        return found == controlCommands_.end() ? nullptr : &found->second;
    }

    // The application's life cycle, delivered as given.
    void enterBackground();
    void enterForeground();

    // Draws the running scene as it stands (no time passes) and presents it.
    void present();
    // Draws the running scene into the PNG file PATH; false with the reason in `error`.
    bool capture(const std::string& path, std::string* error);

  private:
    explicit Platform(HostOptions options);
    bool openServices(std::string* error);
    bool createBackend(const Application& application, std::string* error);
    void updateFrameSize();
    // Asks the renderer to write the next presented frame to PATH; `written` tells how it went.
    void requestCapture(const std::string& path, bool& written);
    // After the last frame of --exit-after: the screenshot it was to give, taken now if that frame gave none.
    void finishScreenshot(bool& written);
    void tellFirstFramePresented();
    int runRealTime();
    int runCommands();
    // Handles the pending window events (handing input to the game only when DELIVER_INPUT); false once
    // the window was closed.
    bool pumpEvents(bool deliverInput);

    HostOptions options_;
    std::string dataDir_;
    std::string viewTitle_ = "Pawnloom";
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<SoundEffects> sound_;
    std::unique_ptr<DesktopHostBridge> hostBridge_;
    std::unique_ptr<DeviceControls> device_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::unique_ptr<SdlEventTranslator> translator_;
    std::shared_ptr<SetClock> setClock_;
    std::map<std::string, ControlCommand> controlCommands_;
    Application* application_ = nullptr;
    Platform* previous_ = nullptr;
};

}  // namespace engine
