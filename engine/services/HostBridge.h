#pragma once

#include <string>

namespace engine {

// What the game asks of the platform that runs it. Every call is made on the main thread and blocks
// until the host answers. A text answer may be empty; callers then keep what they had.
class HostBridge {
  public:
    virtual ~HostBridge() = default;

    // The app's version name.
    virtual std::string getCurrentVersionName() = 0;
    // An id of this installation that stays the same from run to run.
    virtual std::string getDeviceId() = 0;
    // The push-notification device token (the host's name for this call is historical).
    virtual std::string openURL() = 0;
    // Whether the network connection is good enough for online play.
    virtual bool isConnectionTypeFast() = 0;
    // A writable folder for snapshots, ending in "/".
    virtual std::string createAppDir() = 0;
    // Schedules a local notification with MESSAGE; the two numbers are passed through to the platform.
    virtual void showLocalNotification(const std::string& message, int first, int second) = 0;
};

}  // namespace engine
