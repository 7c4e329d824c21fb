#pragma once

#include <optional>

#include "ludo/rules/ComputerChoice.h"
#include "ludo/rules/MoveResult.h"

namespace ludo::rules {

// A computer's turn after its roll: what it chose (nothing when no token could move) and the move.
struct ComputerMove {
    std::optional<ComputerChoice> choice;
    MoveResult move;

    bool operator==(const ComputerMove&) const = default;
};

}  // namespace ludo::rules
