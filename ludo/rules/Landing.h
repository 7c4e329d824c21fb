#pragma once

namespace ludo::rules {

// What stands on the square a token lands on, decided by the first other token found there looking
// through the players in turn order and each player's tokens in index order.
struct Landing {
    enum class Kind {
        Empty,    // nobody there
        Shared,   // a token of the mover's colour, or any token on a safe square: they stand side by side
        Capture,  // a token of another colour on a plain square: it goes back to its yard
    };
    Kind kind = Kind::Empty;
    int player = -1;  // the token found, for Shared and Capture
    int token = -1;

    bool operator==(const Landing&) const = default;
};

}  // namespace ludo::rules
