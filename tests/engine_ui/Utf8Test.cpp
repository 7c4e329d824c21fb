#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Utf8.h"

using engine::ui::Utf8;

namespace {

struct LengthCase {
    std::string text;
    size_t characters;
};

}  // namespace

TEST(Utf8, CountsCharactersNotBytes) {
    const LengthCase cases[] = {
        {"", 0},
        {"Ann", 3},
        {"J\xC3\xBCrgen", 6},      // ü: two bytes
        {"\xE2\x8F\xB3", 1},       // U+23F3: three bytes
        {"\xF0\x9F\x91\x8A!", 2},  // U+1F44A and "!"
        {"a\xFF"
         "b",
         3},                  // a stray byte counts as one
        {"\xF0\x9F\x91", 3},  // a cut four-byte sequence: three stray bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::length(c.text), c.characters) << c.text;
}

TEST(Utf8, PrefixNeverSplitsACharacter) {
    std::string text = "a\xC3\xBC\xF0\x9F\x98\x81z";  // a ü 😁 z
    EXPECT_EQ(Utf8::prefix(text, 0), "");
    EXPECT_EQ(Utf8::prefix(text, 2), "a\xC3\xBC");
    EXPECT_EQ(Utf8::prefix(text, 3), "a\xC3\xBC\xF0\x9F\x98\x81");
    EXPECT_EQ(Utf8::prefix(text, 99), text);
}

TEST(Utf8, WithoutLastRemovesOneWholeCharacter) {
    EXPECT_EQ(Utf8::withoutLast(""), "");
    EXPECT_EQ(Utf8::withoutLast("ab"), "a");
    EXPECT_EQ(Utf8::withoutLast("a\xF0\x9F\x98\x81"), "a");
    EXPECT_EQ(Utf8::withoutLast("a\xE2\x8F\xB3"), "a");
    // A cut sequence at the end is not a character: only its last byte goes.
    EXPECT_EQ(Utf8::withoutLast("a\xF0\x9F\x98"), "a\xF0\x9F");
}

TEST(Utf8, SanitizeDropsMalformedBytesAndControlCharacters) {
    EXPECT_EQ(Utf8::sanitize("Ann"), "Ann");
    EXPECT_EQ(Utf8::sanitize("A\tn\x7Fn\x01"), "Ann");
    EXPECT_EQ(Utf8::sanitize("A\xFFn\xC3n"), "Ann");
    EXPECT_EQ(Utf8::sanitize("\xC0\xAF"), "");      // an overlong "/"
    EXPECT_EQ(Utf8::sanitize("\xED\xA0\x80"), "");  // a surrogate
    EXPECT_EQ(Utf8::sanitize("\xF0\x9F\x98\x81"), "\xF0\x9F\x98\x81");
}
