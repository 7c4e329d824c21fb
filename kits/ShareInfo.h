#pragma once

#include <string>

namespace kits {

// What goes to the native share sheet. platform 3 lets the player choose where to share.
struct ShareInfo {
    std::string text;
    std::string title;
    std::string image;
    std::string link;
    bool showDialog = true;
    int platform = 3;
};

}  // namespace kits
