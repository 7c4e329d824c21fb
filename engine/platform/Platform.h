#pragma once

// The platform: it owns the stage, the drawing backend and the services, and launches the application;
// the host drives its frames (in real time, or on the virtual clock under commands) and hands it the
// window's events.
//
// One platform exists at a time (`Platform::current()`); the application reaches the services through it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Stage.h"
#include "engine/platform/PlatformOptions.h"

namespace engine {

class Application;
class DeviceControls;
class UrlOpener;
class GlContext;
class GlesRenderer;
class HostBridge;
class Journal;
class SettingsStore;
class SetClock;
struct CalendarTime;
class SoundEffects;

class Platform {
  public:
    // Makes the host's answers for the data folder, the settings store and the journal.
    using HostBridgeMaker = std::function<std::unique_ptr<HostBridge>(const std::string& dataDir,
                                                                      const SettingsStore&, Journal&)>;

    // Sets up the services for OPTIONS (data folder, store, journal, seed, resources), with the host
    // bridge MAKE_BRIDGE makes (none: a silent one). Nothing, with the reason in `error`, when one of them
    // cannot be used (a journal file that cannot be opened).
    static std::unique_ptr<Platform> create(PlatformOptions options, std::string* error,
                                            const HostBridgeMaker& makeBridge = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& current();
    static Platform* currentOrNull();

    // Makes the drawing backend the application asks for and calls its launch hook. False, with the
    // reason in `error`, when the window or context cannot be made or the application fails to start.
    // A headless offscreen context that cannot be made falls back to drawing nothing, with a log line.
    bool launch(Application& application, std::string* error);

    const PlatformOptions& options() const { return options_; }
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

    // The application's life cycle, delivered as given.
    void enterBackground();
    void enterForeground();

    // Draws the running scene as it stands (no time passes) and presents it.
    void present();
    // Draws the running scene into the PNG file PATH; false with the reason in `error`.
    bool capture(const std::string& path, std::string* error);
    // With a drawing backend: asks for the next presented frame in the PNG file PATH; `written` tells how
    // it went once that frame is drawn.
    void requestCapture(const std::string& path, bool& written);
    // Whether a capture waits for the next presented frame.
    bool capturePending() const;
    // Called after every presented frame.
    void setAfterPresent(std::function<void()> hook) { afterPresent_ = std::move(hook); }
    // Makes the stage's frame the window's size (after the window was resized).
    void updateFrameSize();

  private:
    explicit Platform(PlatformOptions options);
    bool openServices(std::string* error, const HostBridgeMaker& makeBridge);
    bool createBackend(const Application& application, std::string* error);

    PlatformOptions options_;
    std::string dataDir_;
    std::string viewTitle_ = "Pawnloom";
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<SoundEffects> sound_;
    std::unique_ptr<HostBridge> hostBridge_;
    std::unique_ptr<DeviceControls> device_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::shared_ptr<SetClock> setClock_;
    std::function<void()> afterPresent_;
    Application* application_ = nullptr;
    Platform* previous_ = nullptr;
};

}  // namespace engine
