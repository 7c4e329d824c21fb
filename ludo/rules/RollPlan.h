#pragma once

#include <vector>

namespace ludo::rules {

// What a human's roll lets him do.
struct RollPlan {
    enum class Kind {
        ChooseToken,    // the highlighted tokens pulse and take touches; the dice stays with the player
        AutomaticMove,  // one choice only: the first movable token moves by itself
        PassDice,       // nothing can move: the dice goes on to the next player
    };
    Kind kind = Kind::PassDice;
    std::vector<int> highlighted;  // token indexes, in token order; only for ChooseToken

    bool operator==(const RollPlan&) const = default;
};

}  // namespace ludo::rules
