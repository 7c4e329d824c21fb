#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/PlistValue.h"

namespace engine {

// Reads XML property lists (the sheets' format).
class PlistReader {
  public:
    // The top value, or nothing (with the reason in `error`) when the text is not an XML property list.
    static std::optional<PlistValue> parse(std::string_view xml, std::string* error = nullptr);
    static std::optional<PlistValue> parseResource(std::string_view name, std::string* error = nullptr);
};

}  // namespace engine
