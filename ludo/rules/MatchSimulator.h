#pragma once

#include <functional>
#include <vector>

#include "ludo/rules/LudoMatch.h"

namespace ludo::rules {

// Plays a whole match with the rules alone: the computers of the one-against-three match, where every
// computer but player 0 looks for a capture of player 0's tokens (the human's seat) and player 0, when it
// is a computer too, looks for player 1's; or with player 0 as a human who always takes the first token
// the roll highlights. Used to check that matches end and to measure the rules' speed.
class MatchSimulator {
  public:
    struct Options {
        bool firstPlayerIsHuman = false;
        int rollLimit = 100000;  // a match still running after this many rolls counts as not ended
    };
    struct Result {
        bool ended = false;
        std::vector<int> ranking;  // player indexes, first to finish first
        int rolls = 0;
        int moves = 0;
        int captures = 0;
    };
    // Called after every roll that moved a token, with the match as the move left it.
    using Observer = std::function<void(const LudoMatch&, const MoveResult&)>;

    static Result playToEnd(std::vector<int> colours, const Draw& draw, Options options,
                            const Observer& observer = {});
};

}  // namespace ludo::rules
