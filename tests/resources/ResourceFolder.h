#pragma once

#include <set>
#include <string>
#include <vector>

// What the game's resources folder holds: its files (names relative to the folder) and the frame names of
// its sprite sheets.
class ResourceFolder {
  public:
    static const std::string& root();
    static std::string path(const std::string& name) { return root() + "/" + name; }
    static std::vector<std::string> files();
    static std::vector<std::string> filesWithExtension(const std::string& extension);
    static bool hasFile(const std::string& name);
    // The whole file, or the empty text when it cannot be read.
    static std::string read(const std::string& name);
    // Frame names of every .plist sheet in the folder.
    static std::set<std::string> sheetFrames();
};
