#pragma once

#include <optional>

#include "ludo/rules/CapturedToken.h"
#include "ludo/rules/Tile.h"

namespace ludo::rules {

// Everything a scene needs to show one move: the hops (Board::hopTiles(colour, from, to)), where the
// token rests, the capture with its send-back, the landing sounds, the rank badge and the end of match.
struct MoveResult {
    bool moved = false;  // false when the move was refused or nothing could move; only dice is then set
    int player = -1;
    int token = -1;
    int colour = -1;
    int from = -1;
    int to = -1;
    int dice = 0;
    Tile tile;                // the landing square
    bool entered = false;     // came out of the yard onto the start square
    bool shared = false;      // stands beside a token already there (drawn x offset)
    bool safeSquare = false;  // landed on one of the eight safe squares
    bool reachedHome = false;
    std::optional<CapturedToken> captured;
    int finishedRank = 0;    // 1 for the first player to finish, ... ; 0 when the mover did not finish
    bool matchOver = false;  // this move left one player unfinished

    // After a token the player tapped: a six, a capture or a token reaching home gives another roll.
    bool rollsAgainAfterTap() const { return !matchOver && (dice == 6 || captured || reachedHome); }
    // After a token that moved by itself only a six or a capture does, whether or not anything moved.
    bool rollsAgainAfterAutomaticMove() const { return !matchOver && (dice == 6 || captured); }
    // A computer rolls again on a six, a capture or a token reaching home.
    bool rollsAgainAfterComputerMove() const { return rollsAgainAfterTap(); }

    bool operator==(const MoveResult&) const = default;
};

}  // namespace ludo::rules
