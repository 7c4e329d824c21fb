#pragma once

#include <cstdio>
#include <string>

// The pictures of the colour choice, numbered 1 to 4 in colour order (blue, red, green, yellow).
namespace menu {

// The colour button.
inline std::string colourPicture(int number) {
    char name[40];
    std::snprintf(name, sizeof name, "select_Game_User%d.png", number);
    return name;
}

// The marker that shows which colour a seat has chosen.
inline std::string markerPicture(int number) {
    char name[48];
    std::snprintf(name, sizeof name, "Game_User%d_selected_single.png", number);
    return name;
}

}  // namespace menu
