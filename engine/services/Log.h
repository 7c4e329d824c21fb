#pragma once

#include <string>
#include <string_view>

namespace engine {

// The tag every line of the game carries in the platform log.
inline constexpr const char* kLogTag = "pawnloom";

// One line to the platform log (stderr on the desktop), printf-style, prefixed with the tag.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same under another tag, for the few lines the platform log files apart from the game's.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The trace level: lines that help while chasing a fault but would drown the log of every run (one per
// turn, one per button, the layout's sizes). Off unless the environment variable below holds "1", "true",
// "yes" or "on", or a caller asked (the host's --verbose); by default the log holds only what needs the
// player's attention.
inline constexpr const char* kDebugLogEnv = "PAWNLOOM_DEBUG_LOG";
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebugTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool debugLogging();
void setDebugLogging(bool on);

// Secrets (device id, push token) never reach a log in the clear: all but their last four characters
// become "*".
std::string maskSecret(std::string_view secret);

}  // namespace engine
