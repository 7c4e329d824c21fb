#pragma once

#include <string>

#include "engine/services/HostBridge.h"

namespace engine {
class Journal;
class SettingsStore;
}  // namespace engine

namespace host {

// The desktop host's answers: the version from the build, a random device id created once and kept
// in the data folder, the push token and the connection quality from the desktop switches, a snapshot
// folder "app/" in the data folder (owner-only), and notifications written to the journal and the log.
// Every call is journalled; the device id and push token never appear in the clear.
class DesktopHostBridge : public engine::HostBridge {
  public:
    static constexpr const char* kDeviceIdFile = "device-id";
    // The host's own switches (kits::DesktopSwitches): bool, default true: what it answers when asked
    // whether the connection is fast.
    static constexpr const char* kConnectionFast = "desktop.connectionFast";
    static constexpr const char* kConnectionFastEnv = "PAWNLOOM_CONNECTION_FAST";
    // Text, default empty: the push-notification device token it hands out.
    static constexpr const char* kPushToken = "desktop.pushToken";
    static constexpr const char* kPushTokenEnv = "PAWNLOOM_PUSH_TOKEN";
    static constexpr const char* kAppDirName = "app";

    // STORE and JOURNAL may be null; neither is owned.
    DesktopHostBridge(std::string dataDir, const engine::SettingsStore* store, engine::Journal* journal);

    std::string getCurrentVersionName() override;
    std::string getDeviceId() override;
    std::string openURL() override;
    bool isConnectionTypeFast() override;
    std::string createAppDir() override;
    void showLocalNotification(const std::string& message, int first, int second) override;

    static bool looksLikeUuid(const std::string& text);
    static std::string newUuid();

  private:
    std::string loadOrCreateDeviceId();
    void record(const std::string& what);

    std::string dataDir_;
    const engine::SettingsStore* store_;
    engine::Journal* journal_;
    std::string deviceId_;
};

}  // namespace host
