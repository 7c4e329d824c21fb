#pragma once

#include <string>

#include "engine/services/HostBridge.h"

namespace engine {

// The host bridge of a game run without a host (a test): every text answer is empty, so callers keep
// what they had; the connection is never fast and notifications go nowhere.
class SilentHostBridge : public HostBridge {
  public:
    std::string getCurrentVersionName() override { return {}; }
    std::string getDeviceId() override { return {}; }
    std::string openURL() override { return {}; }
    bool isConnectionTypeFast() override { return false; }
    std::string createAppDir() override { return {}; }
    void showLocalNotification(const std::string&, int, int) override {}
};

}  // namespace engine
