// Every resource name that the game's code spells out must be in resources/, as a file or as a frame of
// one of its sheets.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/resources/ResourceFolder.h"
#include "tests/resources/ResourceNameScanner.h"

namespace fs = std::filesystem;

namespace {

// Paths are relative to the source root. scanSources() passes over those that do not exist.
constexpr std::array<const char*, 6> kSourceFolders = {"app", "offline", "online", "menu", "host", "engine"};

// Files the game writes at run time rather than loads.
const std::set<std::string> kWrittenByTheGame = {"Screenshot.png", "snapshot.jpg"};

// The numbers each printf pattern is filled with where the game uses it.
const std::map<std::string, std::pair<int, int>> kPatternNumbers = {
    {"dice%d.png", {1, 6}},
    {"diceSide_%i.png", {1, 8}},
    {"winner%i.png", {1, 4}},
    {"winner%d.png", {1, 4}},
    {"select%d.png", {1, 4}},
    {"select_Game_User%i.png", {1, 4}},
    {"select_Game_User%d.png", {1, 4}},
    {"playtoken_Game_User%i.png", {1, 4}},
    {"playtoken_Game_User%d.png", {1, 4}},
    {"Game_User%d_selected_single.png", {1, 4}},
    {"Game_User%i_selected_single.png", {1, 4}},
    {"working%d.png", {1, 12}},
    {"usr%d.png", {1, 16}},
    {"%d.png", {1, 195}},  // flag frames 1..195; the search spinner's files 1..21 are a subset
};

// A name with the file that spells it, relative to the source root. The place is used in failure
// messages alone.
struct Found {
    std::string name;
    std::string where;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isSource(const fs::path& path) {
    auto ext = path.extension();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// The two counts let a test tell a scan that read nothing from one that found no names.
struct Scan {
    int folders = 0;
    int files = 0;
    std::vector<Found> names;
};

Scan scanSources() {
    Scan scan;
    const fs::path root = PAWNLOOM_SOURCE_DIR;
    for (const char* folder : kSourceFolders) {
        std::error_code ec;
        // An absent folder is not a failure here, and it is left out of the count that the first
        // test checks.
        if (!fs::is_directory(root / folder, ec)) continue;
        ++scan.folders;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file() || !isSource(it->path())) continue;
            ++scan.files;
            for (auto& name : ResourceNameScanner::namesIn(readFile(it->path())))
                scan.names.push_back({name, fs::relative(it->path(), root).generic_string()});
        }
    }
    return scan;
}

// The frames are passed in so that a test parses the sheets once rather than again for every name.
bool isThere(const std::string& name, const std::set<std::string>& frames) {
    return ResourceFolder::hasFile(name) || frames.count(name) > 0;
}

}  // namespace

// Guards the test below: if the scan read no files, that test's loop would have nothing to check
// and would pass.
TEST(ResourceNames, TheSourceFoldersAreWhereTheScanLooks) {
    const fs::path root = PAWNLOOM_SOURCE_DIR;
    ASSERT_TRUE(fs::is_regular_file(root / "CMakeLists.txt")) << "no source tree at " << root;
    Scan scan = scanSources();
    EXPECT_GE(scan.folders, 1) << "none of the game's source folders exists under " << root;
    EXPECT_GE(scan.files, 1) << "no source file found under " << root;
}

TEST(ResourceNames, EveryNameTheCodeLoadsIsInTheResources) {
    const auto frames = ResourceFolder::sheetFrames();
    Scan scan = scanSources();
    for (const auto& found : scan.names) {
        if (kWrittenByTheGame.count(found.name)) continue;
        // A plain name is looked up as it stands, while a pattern has to be turned into real names
        // first.
        if (!ResourceNameScanner::isPattern(found.name)) {
            EXPECT_TRUE(isThere(found.name, frames))
                << '"' << found.name << "\" (" << found.where << ") is missing";
            continue;
        }
        auto range = kPatternNumbers.find(found.name);
        // A pattern missing from the table fails instead of being skipped, so whoever adds a
        // pattern to the game's code must state its numbers too. The lookup is by exact text,
        // which is why "winner%i.png" and "winner%d.png" have separate entries.
        if (range == kPatternNumbers.end()) {
            ADD_FAILURE() << "pattern \"" << found.name << "\" (" << found.where
                          << ") has no known numbers; add them to kPatternNumbers";
            continue;
        }
        // Both ends of the range count: "dice%d.png" with {1, 6} asks for dice1.png up to
        // dice6.png.
        for (int n = range->second.first; n <= range->second.second; ++n) {
            auto name = ResourceNameScanner::expand(found.name, n);
            EXPECT_TRUE(isThere(name, frames))
                << '"' << name << "\" from \"" << found.name << "\" (" << found.where << ") is missing";
        }
    }
}

// Goes through the table rather than the sources, so an entry is checked even when no scanned file
// spells its pattern. Taking an entry out of the table therefore drops its pictures from this
// test.
TEST(ResourceNames, NumberedPicturesHaveEveryNumberTheScreensUse) {
    const auto frames = ResourceFolder::sheetFrames();
    for (const auto& [pattern, range] : kPatternNumbers)
        for (int n = range.first; n <= range.second; ++n) {
            auto name = ResourceNameScanner::expand(pattern, n);
            EXPECT_TRUE(isThere(name, frames)) << name;
        }
    // The opponent search animates the separate files 1..21, which must not be confused with flag frames.
    for (int n = 1; n <= 21; ++n) EXPECT_TRUE(ResourceFolder::hasFile(std::to_string(n) + ".png")) << n;
}
