#include "engine/services/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

void writeLine(const char* tag, const char* format, va_list args) {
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

}  // namespace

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
    if (secret.size() <= kShown) return std::string(secret.size(), '*');
    return std::string(secret.size() - kShown, '*') + std::string(secret.substr(secret.size() - kShown));
}

}  // namespace engine
