#pragma once

#include <string>

namespace kits {

// A post for the social network's share dialog.
struct SocialShare {
    int kind = 1;
    std::string link;
    std::string title;
    std::string text;
    std::string image;
};

}  // namespace kits
