/*
 * Pins down which literals the scanner reports and how patterns are filled in. The snippets are
 * raw strings with the delimiter src, so they can hold quotes and escapes just as a source file
 * would.
 */
#include "tests/resources/ResourceNameScanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ResourceNameScanner, FindsNamesInCodeButNotInComments) {
    const char* source = R"src(
        // "commented.png" is not loaded
        /* nor "block.mp3" */
        auto s = Sprite::create("coin 2.png");
        play("click2.mp3"); font("fonts/Arial Bold.ttf");
        const char* quote = "say \"hi\"";  char q = '"';
        load("change_username2p&3p.png");
    )src";
    // ElementsAre checks the order as well as the names, so the scanner must report them as they
    // appear in the text.
    EXPECT_THAT(ResourceNameScanner::namesIn(source),
                ElementsAre("coin 2.png", "click2.mp3", "fonts/Arial Bold.ttf", "change_username2p&3p.png"));
}

// The literals fail for different reasons: a bare extension, a leading slash, a "://", a "%s", and
// no extension at all.
TEST(ResourceNameScanner, IgnoresBareExtensionsSystemPathsAndWebAddresses) {
    const char* source = R"src(
        name = "usr" + std::to_string(n) + ".png";
        open("/usr/share/fonts/truetype/x.ttf");
        fetch("https://example.invalid/picture.png");
        log("failed to load %s.png");
        shown("Bahamas");
    )src";
    EXPECT_THAT(ResourceNameScanner::namesIn(source), IsEmpty());
}

TEST(ResourceNameScanner, KeepsPatternsAndExpandsThem) {
    auto names = ResourceNameScanner::namesIn(R"src(format("dice%d.png", v); format("%02d.png", n);)src");
    ASSERT_THAT(names, ElementsAre("dice%d.png", "%02d.png"));
    EXPECT_TRUE(ResourceNameScanner::isPattern(names[0]));
    EXPECT_FALSE(ResourceNameScanner::isPattern("dice6.png"));
    EXPECT_EQ(ResourceNameScanner::expand("dice%d.png", 6), "dice6.png");
    EXPECT_EQ(ResourceNameScanner::expand("diceSide_%i.png", 8), "diceSide_8.png");
    EXPECT_EQ(ResourceNameScanner::expand("%02d.png", 7), "07.png");
}

TEST(ResourceNameScanner, ReadsRawStrings) {
    // The outer string ends at )src", so the inner )x" reaches the scanner intact.
    EXPECT_THAT(ResourceNameScanner::namesIn(R"src(auto m = R"x(NewTileMap_64.tmx)x";)src"),
                ElementsAre("NewTileMap_64.tmx"));
}
