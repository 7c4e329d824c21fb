#pragma once

namespace ludo::rules {

// The token a computer player picks for its roll, and why.
struct ComputerChoice {
    enum class Reason {
        Enter,         // a six brings a yard token out
        MoveSix,       // a six moves a token on the track (only once a token is home)
        Capture,       // lands on a token of the opponent it hunts
        FirstMovable,  // its first token that can move
    };
    int token = -1;
    Reason reason = Reason::FirstMovable;

    bool operator==(const ComputerChoice&) const = default;
};

}  // namespace ludo::rules
