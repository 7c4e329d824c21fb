#pragma once

#include <string>

#include "ludo/rules/Tile.h"

// A token of an online seat as a seat's profile carries it. The match itself keeps its tokens in the rules'
// model; these records stay empty.
struct struct_token {
    int tokenIndex = 0;
    std::string name;
    int pathIndex = -1;
    int state = 0;
    ludo::rules::Tile tile;
};
