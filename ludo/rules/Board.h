#pragma once

#include <array>
#include <vector>

#include "ludo/rules/Tile.h"

namespace ludo::rules {

// The fixed tables of the board: the 52-square ring, each colour's 57-square path, the yards, the safe,
// home and badge squares. Nothing here changes during a match; how the board looks is the view's.
// Lookups with a colour, token or position outside the board throw std::out_of_range; callers holding
// values from outside (a move text, a stored setting) test them first with isColour / isPathPosition.
class Board {
  public:
    static constexpr int kColourCount = 4;
    static constexpr int kTokenCount = 4;
    static constexpr int kRingLength = 52;
    static constexpr int kPathLength = 57;
    static constexpr int kYardPosition = -1;
    static constexpr int kLastRingPosition = 50;
    static constexpr int kFirstHomeColumnPosition = 51;
    static constexpr int kHomePosition = 56;
    static constexpr int kMapSize = 15;

    static constexpr bool isColour(int colour) { return colour >= 0 && colour < kColourCount; }
    static constexpr bool isTokenIndex(int token) { return token >= 0 && token < kTokenCount; }
    static constexpr bool isPathPosition(int position) { return position >= 0 && position < kPathLength; }

    static Tile ringTile(int ringPosition);
    // The ring square under a colour's path position 0 to 50.
    static int ringPosition(int colour, int pathPosition);
    static Tile pathTile(int colour, int pathPosition);
    static const std::array<Tile, kPathLength>& path(int colour);
    static Tile yardTile(int colour, int token);
    static Tile startSquare(int colour) { return pathTile(colour, 0); }
    static Tile homeSquare(int colour) { return pathTile(colour, kHomePosition); }
    static Tile badgeSquare(int colour);
    static const std::array<Tile, 8>& safeSquares();
    static bool checkSafePosition(Tile tile);
    static bool isHomeSquare(Tile tile);

    // The squares a token passes through from one path position to another, one per hop, the last being
    // where it lands; entering from the yard (from -1 to 0) is a single hop. Empty when to <= from.
    static std::vector<Tile> hopTiles(int colour, int from, int to);
};

}  // namespace ludo::rules
