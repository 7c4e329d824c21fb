/*
 * Stands in for the platform while the menu runs: tests fill the public fields before a start and
 * the overrides hand them back, while the notification call does nothing.
 */
#pragma once

#include <string>

#include "engine/services/HostBridge.h"

// A host that answers what the test sets.
class MenuHost : public engine::HostBridge {
  public:
    std::string version;
    std::string deviceId;
    std::string pushToken;
    bool connectionFast = true;

    std::string getCurrentVersionName() override { return version; }
    std::string getDeviceId() override { return deviceId; }
    // Answers with the push token, which the menu stores as devicetoken.
    std::string openURL() override { return pushToken; }
    bool isConnectionTypeFast() override { return connectionFast; }
    std::string createAppDir() override { return {}; }
    void showLocalNotification(const std::string&, int, int) override {}
};
