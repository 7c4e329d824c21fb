/*
 * Looks a switch up in the store, then in the environment variable, then takes the caller's
 * default.
 */
#include "kits/DesktopSwitches.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/services/SettingsStore.h"

namespace kits {

int DesktopSwitches::parseFlag(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "1" || lower == "true" || lower == "yes" || lower == "on") return 1;
    if (lower == "0" || lower == "false" || lower == "no" || lower == "off") return 0;
    return -1;
}

bool DesktopSwitches::flag(std::string_view key, const char* env, bool fallback) const {
    if (store_ && store_->typeOf(key)) {
        // A value stored as another type ends the search here; only text that parseFlag() cannot
        // read, such as "maybe" (-1), lets the environment decide.
        if (store_->typeOf(key) != engine::SettingsStore::Type::Text) return store_->getBool(key);
        const int parsed = parseFlag(store_->getText(key));
        if (parsed >= 0) return parsed == 1;
    }
    if (const char* value = env ? std::getenv(env) : nullptr) {
        const int parsed = parseFlag(value);
        if (parsed >= 0) return parsed == 1;
    }
    return fallback;
}

std::string DesktopSwitches::text(std::string_view key, const char* env, const std::string& fallback) const {
    // Unlike in flag(), a key stored as another type is passed over and the environment is asked
    // next.
    if (store_ && store_->typeOf(key) == engine::SettingsStore::Type::Text) return store_->getText(key);
    if (const char* value = env ? std::getenv(env) : nullptr) return value;
    return fallback;
}

}  // namespace kits
