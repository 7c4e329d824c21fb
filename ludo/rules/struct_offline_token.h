#pragma once

#include <string>

#include "ludo/rules/Board.h"
#include "ludo/rules/Tile.h"

namespace ludo::rules {

// One token of a match. The record carries no widget: a token is identified by its player index and
// token index, and the scene keeps its buttons in a table of its own under that pair.
struct struct_offline_token {
    static constexpr int kInYard = 0;
    static constexpr int kOutOfYard = 1;

    int tokenIndex = 0;                       // also the index into the colour's yard squares
    std::string name;                         // "colour-token-player", see TokenName
    int pathPosition = Board::kYardPosition;  // -1 in the yard, 0 to 56 on the path, 56 home
    int state = kInYard;
    Tile tile;  // the yard square or path square it stands on

    bool inYard() const { return state == kInYard; }
    bool onHomeSquare() const { return state == kOutOfYard && pathPosition == Board::kHomePosition; }
    // Out of the yard and still on the way home: what the out-of-yard counter counts.
    bool onTrack() const { return state == kOutOfYard && pathPosition < Board::kHomePosition; }

    bool operator==(const struct_offline_token&) const = default;
};

}  // namespace ludo::rules
