#pragma once

namespace ludo::rules {

// A roll after the forced-six and third-six corrections.
struct RollResult {
    int value = 0;
    bool forcedSix = false;         // the roll was not a six and became one
    bool thirdSixReplaced = false;  // a third six in a row became 1 to 5

    bool operator==(const RollResult&) const = default;
};

}  // namespace ludo::rules
