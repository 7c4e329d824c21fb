#pragma once

namespace engine {

class DeviceControls;
class HostBridge;
class HttpClient;
class Journal;
class SettingsStore;
class SoundEffects;
class UrlOpener;

// Where the game finds the engine's services. The host makes them (the store in its data folder, the
// journal with the stage clock, the host bridge of its platform) and installs them before the first
// scene; the HTTP client falls back to the shared one and the random source is always Random::shared().
// Sound, device switches, URL opening and the host bridge fall back to silent stand-ins, so the game
// calls them without checking; the settings store has none, since settings that vanish would lose data.
class Services {
  public:
    struct Set {
        SettingsStore* settings = nullptr;
        SoundEffects* sound = nullptr;
        HttpClient* http = nullptr;
        HostBridge* host = nullptr;
        DeviceControls* device = nullptr;
        UrlOpener* urls = nullptr;
        Journal* journal = nullptr;
    };

    // Nothing is owned; a set with null members uninstalls (back to the stand-ins).
    static void install(const Set& set);
    static const Set& installed();

    static SettingsStore& settings();
    static SoundEffects& sound();
    static HttpClient& http();
    static HostBridge& host();
    static DeviceControls& device();
    static UrlOpener& urls();

    // The frame hook's work: hands over the HTTP responses that arrived since the last frame.
    static void deliver();
};

}  // namespace engine
