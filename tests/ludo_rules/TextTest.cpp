/*
 * Checks the text helpers and the two stored forms built on dash-separated numbers: token names
 * and colour sequences. Splitting drops an empty last part, shortening counts characters instead
 * of bytes, and both parsers answer with an empty optional on bad input.
 */
#include "ludo/rules/Text.h"

#include <gtest/gtest.h>

#include "ludo/rules/LudoMatch.h"
#include "ludo/rules/TokenName.h"

namespace ludo::rules {
namespace {

// A separator closes a part, so "a-b-" has two parts and "-" a single empty one, while empty text
// has none.
TEST(Text, SplitReadsPartsLikeLinesWithTheSeparator) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"3-0-2", {"3", "0", "2"}}, {"a--b", {"a", "", "b"}}, {"a-b-", {"a", "b"}}, {"", {}}, {"-", {""}},
        {"--", {"", ""}},           {"-a", {"", "a"}},        {"abc", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, '-'), c.parts) << '"' << c.text << '"';
}

// Up to seven characters stay whole; from eight on the first six are kept and ".." is added. Seven
// two-byte letters are 14 bytes and must not be cut.
TEST(Text, ShortNamesCutWholeCharacters) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Asha", "Asha"},
        {"Krishan", "Krishan"},               // exactly 7: whole
        {"Krishnaa", "Krishn.."},             // 8: six and ".."
        {"Zo\u00eb Smith", "Zo\u00eb Sm.."},  // a two-byte letter inside the cut
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},  // 7 letters, 14 bytes
        {"\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d", "\u540d\u524d\u540d\u524d\u540d\u524d.."},
        {"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
         "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600.."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shortPlayerName(c.name), c.shown) << c.name;
}

TEST(Text, DamagedUtf8IsCountedBytewiseAndNeverLost) {
    // A lone lead byte and stray continuation bytes count as one character each.
    EXPECT_EQ(utf8Length("\xC3"), 1u);
    EXPECT_EQ(utf8Length("a\x80\x80z"), 4u);
    // The three-byte character lacks its last byte, so its lead byte counts alone and is the whole
    // prefix.
    EXPECT_EQ(utf8Prefix("\xE2\x82", 1), "\xE2");
    EXPECT_EQ(shortPlayerName("abcdef\xC3"), "abcdef\xC3");
    EXPECT_EQ(utf8Prefix("ab", 5), "ab");
}

TEST(TokenName, NamesColourTokenAndPlayer) {
    const auto parsed = TokenName::parse("3-0-2");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (TokenName{3, 0, 2}));
    EXPECT_EQ((TokenName{2, 3, 1}).text(), "2-3-1");
}

// "-1-0-0" fails as four parts, the first empty. The last entry has a number too large for an int,
// which must be refused without an exception.
TEST(TokenName, RejectsAnythingButThreeSmallIndexes) {
    for (const char* bad : {"", "3-0", "3-0-2-1", "a-0-1", "3-0-", "4-0-0", "0-0-4", "-1-0-0", "3--2",
                            " 3-0-2", "3-0-2x", "03-0-99999999999"})
        EXPECT_FALSE(TokenName::parse(bad)) << '"' << bad << '"';
}

// Two to four different colours from 0 to 3 are accepted. "0-1-" would split into two good parts,
// so the trailing separator has to be refused separately.
TEST(LudoMatch, ParsesStoredColourSequences) {
    EXPECT_EQ(LudoMatch::parseColours("2-0"), (std::vector<int>{2, 0}));
    EXPECT_EQ(LudoMatch::parseColours("0-1-2-3"), (std::vector<int>{0, 1, 2, 3}));
    for (const char* bad : {"", "0", "0-0", "0-4", "0-x", "0-1-", "0-1-2-3-0", "-1-0", "1--2"})
        EXPECT_FALSE(LudoMatch::parseColours(bad)) << '"' << bad << '"';
}

}  // namespace
}  // namespace ludo::rules
