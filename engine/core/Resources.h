#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game's pictures, sheets, maps, fonts and sounds are found. Names are relative to one root
// folder and may hold spaces and "&" ("coin 2.png", "fonts/Arial Bold.ttf"); a name that tries to leave
// the root (an absolute path or a ".." part) is refused.
class Resources {
  public:
    static void setRoot(std::string root);
    static const std::string& root();

    // The full path of a resource, or nothing when the name is refused or no such file exists.
    static std::optional<std::string> fullPath(std::string_view name);
    static bool exists(std::string_view name) { return fullPath(name).has_value(); }
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> read(std::string_view name);
};

}  // namespace engine
