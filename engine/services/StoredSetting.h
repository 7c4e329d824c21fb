#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

enum class StoredType { Bool, Int, Text };

// One value of the settings store: a bool or an int in NUMBER, a text in TEXT.
struct StoredSetting {
    StoredType type = StoredType::Text;
    std::int64_t number = 0;
    std::string text;

    bool operator==(const StoredSetting&) const = default;
};

// Keys to values, looked up by string_view without making a string.
using StoredSettings = std::map<std::string, StoredSetting, std::less<>>;

}  // namespace engine
