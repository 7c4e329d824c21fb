// What the platform's own files do when the disk fills up: nothing half-written is left or taken up
// later, and every file is the player's alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/OwnerOnlyFile.h"
#include "engine/services/Journal.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

// Gives the permission bits alone, without the file type, and 0 when the file cannot be examined,
// so a missing file fails the comparison with 0600.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(FullDisk, ReplacingAFileKeepsTheOldContentWhole) {
    ScratchDir dir;
    const std::string path = dir.file("snapshot.jpg");
    ASSERT_TRUE(OwnerOnlyFile::replace(path, std::string("first")));
    EXPECT_EQ(modeOf(path), 0600u);
    {
        // Room for 4 bytes cannot take the 23-byte text. replace() works through path +
        // ".partial", so the cut-off write does not reach the finished file.
        FullDisk full(4);
        EXPECT_FALSE(OwnerOnlyFile::replace(path, std::string("a longer second content")));
    }
    EXPECT_EQ(dir.read("snapshot.jpg"), "first");
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

    // A partial file an earlier run left readable to others is made the player's own before it is used.
    std::ofstream(path + ".partial") << "stale";
    ::chmod((path + ".partial").c_str(), 0644);
    ASSERT_TRUE(OwnerOnlyFile::replace(path, std::string("third")));
    EXPECT_EQ(dir.read("snapshot.jpg"), "third");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(FullDisk, JournalIsOwnerOnlyAndGoesOnOnceThereIsRoom) {
    ScratchDir dir;
    const std::string path = dir.file("journal.jsonl");
    Journal journal;
    ASSERT_TRUE(journal.openFile(path));
    EXPECT_EQ(modeOf(path), 0600u);
    journal.record("before");
    const auto sizeBefore = std::filesystem::file_size(path);
    {
        // The limit equals the file's present length, so neither of the two records fits, while
        // the one written before stays.
        FullDisk full(sizeBefore);
        journal.record("lost");
        journal.record("lost too");
    }
    journal.record("after");
    EXPECT_EQ(journal.entries().size(), 4u) << "the in-memory copy keeps every entry";
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // Guards front() and back(), which are undefined on an empty vector. Only the first and last
    // lines are pinned, which leaves open whether the file holds anything between them.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), R"({"t":0,"what":"before","args":[]})");
    EXPECT_EQ(lines.back(), R"({"t":0,"what":"after","args":[]})");
}

}  // namespace
}  // namespace engine
