#pragma once

#include <array>

#include "ludo/rules/Board.h"
#include "ludo/rules/struct_offline_token.h"

namespace ludo::rules {

// One player of a match: four tokens in token index order and whether all four are home.
struct struct_offline_ludoPlayer {
    std::array<struct_offline_token, Board::kTokenCount> tokens;
    int finished = 0;

    bool operator==(const struct_offline_ludoPlayer&) const = default;
};

}  // namespace ludo::rules
