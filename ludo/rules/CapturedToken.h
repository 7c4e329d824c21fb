#pragma once

namespace ludo::rules {

// A token sent back to its yard by a move.
struct CapturedToken {
    int player = -1;
    int token = -1;
    int colour = -1;
    int fromPosition = -1;  // where it stood before it was sent back

    bool operator==(const CapturedToken&) const = default;
};

}  // namespace ludo::rules
