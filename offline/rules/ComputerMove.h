#pragma once

#include <optional>

#include "offline/rules/ComputerChoice.h"
#include "offline/rules/MoveResult.h"

namespace offline::rules {

// A computer's turn after its roll: what it chose (nothing when no token could move) and the move.
struct ComputerMove {
    std::optional<ComputerChoice> choice;
    MoveResult move;

    bool operator==(const ComputerMove&) const = default;
};

}  // namespace offline::rules
