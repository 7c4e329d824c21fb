#pragma once

#include <string>

#include "ludo/rules/Tile.h"

namespace engine::ui {
class Button;
}

// A token as the menu's player record carries it: the fields of a match's token record. The menu never
// fills one; its record's list of them stays empty.
struct struct_token_class {
    int tokenIndex = 0;
    std::string name;
    int pathIndex = -1;
    int state = 0;
    ludo::rules::Tile tile;
    engine::ui::Button* button = nullptr;
};
