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

// Secrets (device id, push token) never reach a log in the clear: all but their last four characters
// become "*".
std::string maskSecret(std::string_view secret);

}  // namespace engine
