/*
 * Checks the record the game keeps of its outward calls, and the masking of secrets. A call goes
 * in through record() with a name and typed arguments, is stamped with the time the injected clock
 * gives at that moment, and is read back as an entry, as a JSON line or from the file opened
 * beforehand. A journal built without a clock stamps 0, which keeps the expected lines fixed.
 */
#include "engine/services/Journal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/Log.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

TEST(Journal, LinesAreJsonWithTheInjectedClock) {
    double now = 1.5;
    Journal journal([&] { return now; });
    journal.record("sound", {std::string("diceSound.mp3")});
    // The clock is captured by reference, so the second entry must carry 2.25 while the first
    // keeps its 1.5.
    now = 2.25;
    journal.record("ads.show", {std::string("ludo-reward"), 7LL, true, 0.5});
    ASSERT_EQ(journal.entries().size(), 2u);
    EXPECT_EQ(Journal::toJsonLine(journal.entries()[0]),
              R"({"t":1.5,"what":"sound","args":["diceSound.mp3"]})");
    EXPECT_EQ(Journal::toJsonLine(journal.entries()[1]),
              R"({"t":2.25,"what":"ads.show","args":["ludo-reward",7,true,0.5]})");
}

TEST(Journal, TextsAreEscaped) {
    Journal journal;
    journal.record("share", {std::string("say \"hi\"\\\nnext\tline \x01")});
    EXPECT_EQ(Journal::toJsonLine(journal.entries()[0]),
              R"({"t":0,"what":"share","args":["say \"hi\"\\\nnext\tline \u0001"]})");
}

TEST(Journal, FileGetsOneLineACallAndKeepsEarlierContent) {
    ScratchDir dir;
    const std::string path = dir.file("journal.jsonl");
    std::ofstream(path) << "{\"earlier\":true}\n";
    {
        Journal journal;
        ASSERT_TRUE(journal.openFile(path));
        journal.record("vibrate", {0.2});
        journal.record("keepScreenOn", {true});
        // The file is read while the journal is still open, so lines held back in a buffer would
        // be missed here.
        std::ifstream in(path);
        std::string first, second, third;
        std::getline(in, first);
        std::getline(in, second);
        std::getline(in, third);
        EXPECT_EQ(first, "{\"earlier\":true}");
        EXPECT_EQ(second, R"({"t":0,"what":"vibrate","args":[0.2]})") << "lines are written through at once";
        EXPECT_EQ(third, R"({"t":0,"what":"keepScreenOn","args":[true]})");
    }
    EXPECT_FALSE(Journal().openFile(dir.file("missing/folder/journal.jsonl")));
}

TEST(Journal, EntriesForPicksOneKind) {
    Journal journal;
    journal.record("sound", {std::string("a.mp3")});
    journal.record("vibrate", {0.1});
    journal.record("sound", {std::string("b.mp3")});
    const auto sounds = journal.entriesFor("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(std::get<std::string>(sounds[1].args[0]), "b.mp3");
}

TEST(MaskSecret, KeepsOnlyTheLastFourCharacters) {
    EXPECT_EQ(maskSecret("0f8e2c1a-aaaa-4bbb-8ccc-1234567890ab"), std::string(32, '*') + "90ab");
    // Five characters leave one star and four readable ones; at four or fewer, the whole text is
    // starred so that a short secret is not shown in full.
    EXPECT_EQ(maskSecret("abcde"), "*bcde");
    EXPECT_EQ(maskSecret("abcd"), "****");
    EXPECT_EQ(maskSecret(""), "");
}

}  // namespace
}  // namespace engine
