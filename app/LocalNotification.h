#pragma once

#include <string>

// Has the host schedule a local notification: a text and two numbers whose meaning lies with the host.
// Without a host to ask nothing happens.
class LocalNotification {
  public:
    LocalNotification() = delete;

    static void show(const std::string& message, int first, int second);
};
