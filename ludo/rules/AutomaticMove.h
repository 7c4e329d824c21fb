#pragma once

#include <vector>

#include "ludo/rules/MoveResult.h"

namespace ludo::rules {

// A move made by itself when a roll left one choice.
struct AutomaticMove {
    MoveResult move;
    // Tokens on the track passed over because the roll would take them past home, in token order,
    // before the one that moved (all of them when nothing moved). The online match reports a move
    // without a token for each.
    std::vector<int> overshooting;

    bool operator==(const AutomaticMove&) const = default;
};

}  // namespace ludo::rules
