/*
 * Looks up one folder on disk, whose place is compiled in through PAWNLOOM_RESOURCES_DIR. Nothing
 * but the root is cached: files() walks the tree on every call, and the extension filter and the
 * frame collection are built on that walk.
 */
#include "tests/resources/ResourceFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/PlistReader.h"

namespace fs = std::filesystem;

const std::string& ResourceFolder::root() {
    static const std::string dir = PAWNLOOM_RESOURCES_DIR;
    return dir;
}

std::vector<std::string> ResourceFolder::files() {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads turn a missing folder into an empty list instead of an exception.
    for (fs::recursive_directory_iterator it(root(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) names.push_back(fs::relative(it->path(), root()).generic_string());
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ResourceFolder::filesWithExtension(const std::string& extension) {
    std::vector<std::string> names;
    for (auto& name : files())
        if (fs::path(name).extension() == extension) names.push_back(name);
    return names;
}

bool ResourceFolder::hasFile(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(root()) / name, ec);
}

std::string ResourceFolder::read(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> ResourceFolder::sheetFrames() {
    std::set<std::string> frames;
    for (auto& sheet : filesWithExtension(".plist")) {
        std::string error;
        auto plist = engine::PlistReader::parse(read(sheet), &error);
        if (!plist) continue;
        for (auto& [name, value] : (*plist)["frames"].dictionary()) frames.insert(name);
    }
    return frames;
}
