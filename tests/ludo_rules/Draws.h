#pragma once

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "ludo/rules/LudoMatch.h"

namespace ludo::rules {

// A reproducible source of chance for whole matches.
inline Draw seededDraw(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); };
}

// Always answers VALUE and remembers every range it was asked for.
struct FixedDraw {
    explicit FixedDraw(int answer = 1) : value(answer) {}

    int value;
    std::vector<std::pair<int, int>> asked;

    Draw draw() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return value;
        };
    }
};

}  // namespace ludo::rules
