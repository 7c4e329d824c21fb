#pragma once

#include <cstdint>

#include "app/SettingType.h"

namespace app {

// One key of the settings store with its type and how it gets its first value. It converts to the key's
// text, so it goes wherever a key does.
struct SettingKey {
    const char* name;
    SettingType type;
    FirstValue first = FirstValue::Absent;
    // The first value for FirstValue::Fixed (the member that matches the type).
    bool firstBool = false;
    std::int32_t firstInt = 0;
    const char* firstText = "";
    // For FirstValue::CopyOfKey: the key whose value is copied.
    const char* copiedFrom = nullptr;
    // For a text the game shows: the most bytes of it that are read, 0 for no limit.
    std::uint32_t shownBytes = 0;

    constexpr operator const char*() const { return name; }  // NOLINT: a key reads as its text
};

}  // namespace app
