#include "engine/services/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Built on first use, so code that runs during static initialisation can log too.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// vprintf-style: the format is checked where the callers take it.
__attribute__((format(printf, 2, 0))) void writeLine(const char* tag, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, args);
    // Lines from the HTTP worker and the main thread must not interleave.
    std::lock_guard lock(logMutex());
    std::fprintf(stderr, "%s: %s\n", tag, text.data());
}

// -1 until the environment was read or a caller decided.
std::atomic<int>& debugSwitch() {
    static std::atomic<int> state{-1};
    return state;
}

bool debugFromEnvironment() {
    const char* value = std::getenv(kDebugLogEnv);
    if (!value) return false;
    const std::string_view text(value);
    return text == "1" || text == "true" || text == "yes" || text == "on";
}

}  // namespace

bool debugLogging() {
    int state = debugSwitch().load();
    if (state < 0) {
        state = debugFromEnvironment() ? 1 : 0;
        int unset = -1;
        // If setDebugLogging() got in between, the exchange fails and puts its value in unset;
        // that explicit choice wins over the environment.
        if (!debugSwitch().compare_exchange_strong(unset, state)) state = unset;
    }
    return state == 1;
}

void setDebugLogging(bool on) {
    debugSwitch().store(on ? 1 : 0);
}

void logDebug(const char* format, ...) {
    if (!debugLogging()) return;
    va_list args;
    va_start(args, format);
    writeLine(kLogTag, format, args);
    va_end(args);
}

void logDebugTagged(const char* tag, const char* format, ...) {
    if (!debugLogging()) return;
    va_list args;
    va_start(args, format);
    writeLine(tag, format, args);
    va_end(args);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(kLogTag, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, format, args);
    va_end(args);
}

std::string maskSecret(std::string_view secret) {
    constexpr size_t kShown = 4;
    // A secret of four characters or fewer is masked whole, or it would show completely: "abc"
    // gives "***", "abcdefgh" gives "****efgh".
    if (secret.size() <= kShown) return std::string(secret.size(), '*');
    return std::string(secret.size() - kShown, '*') + std::string(secret.substr(secret.size() - kShown));
}

}  // namespace engine
