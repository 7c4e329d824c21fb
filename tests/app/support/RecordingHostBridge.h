#pragma once

#include <string>
#include <vector>

#include "engine/services/HostBridge.h"
#include "engine/services/Journal.h"

// A host that answers what the test sets and counts every question.
class RecordingHostBridge : public engine::HostBridge {
  public:
    struct Notification {
        std::string message;
        int first;
        int second;
    };

    std::string version;
    std::string deviceId;
    std::string pushToken;
    std::string appDir;
    bool connectionFast = true;

    int versionCalls = 0;
    int deviceIdCalls = 0;
    int pushTokenCalls = 0;
    int appDirCalls = 0;
    std::vector<Notification> notifications;
    // When set, each notification also goes here, so a test sees it in order with the other calls.
    engine::Journal* journal = nullptr;

    std::string getCurrentVersionName() override {
        ++versionCalls;
        return version;
    }
    std::string getDeviceId() override {
        ++deviceIdCalls;
        return deviceId;
    }
    std::string openURL() override {
        ++pushTokenCalls;
        return pushToken;
    }
    bool isConnectionTypeFast() override { return connectionFast; }
    std::string createAppDir() override {
        ++appDirCalls;
        return appDir;
    }
    void showLocalNotification(const std::string& message, int first, int second) override {
        notifications.push_back({message, first, second});
        if (journal) journal->record("host.showLocalNotification", {message});
    }
};
