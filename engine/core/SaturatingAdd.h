#pragma once

#include <limits>

namespace engine {

// VALUE + AMOUNT, held at the largest or smallest int instead of wrapping: the game's and the server's
// counters (coins, scores, games played and won) only ever grow by adding, and a wrapped one would turn
// negative.
constexpr int saturatingAdd(int value, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
