#pragma once

#include <string>

// The questions the game asks its host. Each text question is asked twice in a row: once to see that the
// answer is not empty, once to take it, so that a host with nothing to say leaves the caller's previous
// value in place. Without an installed host every text question keeps the previous value and the
// connection counts as unusable.
class HostQueries {
  public:
    // The app's version name, or PREVIOUS when the host gives none.
    static std::string versionName(const std::string& previous);
    // A stable id of this installation, or PREVIOUS.
    static std::string deviceId(const std::string& previous);
    // The push-notification device token, or PREVIOUS.
    static std::string pushToken(const std::string& previous);
    // A writable folder ending in a separator, or PREVIOUS.
    static std::string appDir(const std::string& previous);
    // Whether the network connection is usable for online play.
    static bool isConnectionFast();
};
