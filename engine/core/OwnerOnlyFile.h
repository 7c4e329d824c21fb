#pragma once

#include <span>
#include <string>

namespace engine {

// Files the game writes for the player alone (the device id, captures): readable by nobody else on the
// machine, and never left half-written, even when the disk fills up.
class OwnerOnlyFile {
  public:
    // Writes BYTES to PATH.partial, makes them durable and renames that over PATH. On any failure PATH
    // is untouched, nothing is left beside it, and the result is false.
    static bool replace(const std::string& path, std::span<const unsigned char> bytes);
    static bool replace(const std::string& path, const std::string& text);
};

}  // namespace engine
