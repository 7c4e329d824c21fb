#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// Counting and cutting UTF-8 text by characters (code points), never splitting one.
class Utf8 {
  public:
    // The number of characters; each malformed byte counts as one.
    static size_t length(std::string_view text);
    // Drops malformed sequences and control characters, keeping everything else as it is.
    static std::string sanitize(std::string_view text);
    // The longest prefix of at most `characters` whole characters.
    static std::string_view prefix(std::string_view text, size_t characters);
    // The text without its last character; empty stays empty.
    static std::string_view withoutLast(std::string_view text);

  private:
    // Bytes of the well-formed character starting at `at`, or 0 when the bytes there are malformed.
    static size_t sequenceLength(std::string_view text, size_t at);
};

}  // namespace engine::ui
