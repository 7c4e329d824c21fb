/*
 * Answers board questions from constant tables. The ring is written out once, and each colour's
 * path is joined at compile time from its part of the ring and its home run, so nothing needs
 * setting up. Lookups test their indexes before touching an array, because the subscripts
 * themselves are unchecked; the tile questions go the other way and compare a tile with the
 * tables. One ring square has a different path position for each colour, so tokens of two colours
 * can be compared by tile but not by position.
 */
#include "ludo/rules/Board.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ludo::rules {
namespace {

// Clockwise from colour 0's start square.
constexpr std::array<Tile, Board::kRingLength> kRing{{
    {1, 6},  {2, 6},  {3, 6},  {4, 6},  {5, 6},            // 0 to 4
    {6, 5},  {6, 4},  {6, 3},  {6, 2},  {6, 1},  {6, 0},   // 5 to 10
    {7, 0},  {8, 0},                                       // 11 to 12
    {8, 1},  {8, 2},  {8, 3},  {8, 4},  {8, 5},            // 13 to 17
    {9, 6},  {10, 6}, {11, 6}, {12, 6}, {13, 6}, {14, 6},  // 18 to 23
    {14, 7}, {14, 8},                                      // 24 to 25
    {13, 8}, {12, 8}, {11, 8}, {10, 8}, {9, 8},            // 26 to 30
    {8, 9},  {8, 10}, {8, 11}, {8, 12}, {8, 13}, {8, 14},  // 31 to 36
    {7, 14}, {6, 14},                                      // 37 to 38
    {6, 13}, {6, 12}, {6, 11}, {6, 10}, {6, 9},            // 39 to 43
    {5, 8},  {4, 8},  {3, 8},  {2, 8},  {1, 8},  {0, 8},   // 44 to 49
    {0, 7},  {0, 6},                                       // 50 to 51
}};

// Path positions 51 to 56 of each colour: the home column towards the centre, then the home square.
constexpr std::array<std::array<Tile, 6>, Board::kColourCount> kHomeRuns{{
    {{{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}},
    {{{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}},
    {{{13, 7}, {12, 7}, {11, 7}, {10, 7}, {9, 7}, {8, 7}}},
    {{{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}, {7, 8}}},
}};

// Yard squares lie outside rows and columns 6 to 8, which hold the whole ring and the home runs. A
// token in its yard therefore never matches a path tile, and LudoMatch relies on that when it
// compares tiles without asking for a token's state.
constexpr std::array<std::array<Tile, Board::kTokenCount>, Board::kColourCount> kYards{{
    {{{4, 3}, {2, 3}, {2, 1}, {4, 1}}},
    {{{11, 1}, {13, 1}, {11, 3}, {13, 3}}},
    {{{11, 10}, {13, 10}, {13, 12}, {11, 12}}},
    {{{4, 12}, {2, 12}, {2, 10}, {4, 10}}},
}};

constexpr std::array<Tile, Board::kColourCount> kBadgeSquares{{{3, 3}, {12, 3}, {12, 12}, {3, 12}}};

// Ring squares 0, 8, 13, 21, 26, 34, 39 and 47 in another order: each colour's start and the
// square 8 further on. They are plain tiles, so a change to kRing must be carried over by hand.
constexpr std::array<Tile, 8> kSafeSquares{
    {{6, 13}, {2, 8}, {1, 6}, {6, 2}, {8, 1}, {12, 6}, {13, 8}, {8, 12}}};

// 52 / 4 = 13 squares from one start to the next.
constexpr int kRingStride = Board::kRingLength / Board::kColourCount;

constexpr std::array<std::array<Tile, Board::kPathLength>, Board::kColourCount> buildPaths() {
    std::array<std::array<Tile, Board::kPathLength>, Board::kColourCount> paths{};
    for (int colour = 0; colour < Board::kColourCount; ++colour) {
        // Each colour leaves out the ring square just behind its start: colour 0 turns from ring
        // 50 at (0, 7) into (1, 7) and skips ring 51. For colour 1, position 50 wraps to (13 + 50)
        // % 52 = 11, tile (7, 0), beside its home run at (7, 1).
        for (int position = 0; position <= Board::kLastRingPosition; ++position)
            paths[colour][position] = kRing[(kRingStride * colour + position) % Board::kRingLength];
        for (int step = 0; step < 6; ++step)
            paths[colour][Board::kFirstHomeColumnPosition + step] = kHomeRuns[colour][step];
    }
    return paths;
}

constexpr auto kPaths = buildPaths();

void requireColour(int colour) {
    if (!Board::isColour(colour)) throw std::out_of_range("no such colour: " + std::to_string(colour));
}

}  // namespace

Tile Board::ringTile(int ringPosition) {
    if (ringPosition < 0 || ringPosition >= kRingLength)
        throw std::out_of_range("no such ring square: " + std::to_string(ringPosition));
    return kRing[ringPosition];
}

int Board::ringPosition(int colour, int pathPosition) {
    requireColour(colour);
    if (pathPosition < 0 || pathPosition > kLastRingPosition)
        throw std::out_of_range("path position not on the ring: " + std::to_string(pathPosition));
    return (kRingStride * colour + pathPosition) % kRingLength;
}

Tile Board::pathTile(int colour, int pathPosition) {
    requireColour(colour);
    if (!isPathPosition(pathPosition))
        throw std::out_of_range("no such path position: " + std::to_string(pathPosition));
    return kPaths[colour][pathPosition];
}

const std::array<Tile, Board::kPathLength>& Board::path(int colour) {
    requireColour(colour);
    return kPaths[colour];
}

Tile Board::yardTile(int colour, int token) {
    requireColour(colour);
    if (!isTokenIndex(token)) throw std::out_of_range("no such token: " + std::to_string(token));
    return kYards[colour][token];
}

Tile Board::badgeSquare(int colour) {
    requireColour(colour);
    return kBadgeSquares[colour];
}

const std::array<Tile, 8>& Board::safeSquares() {
    return kSafeSquares;
}

bool Board::checkSafePosition(Tile tile) {
    return std::find(kSafeSquares.begin(), kSafeSquares.end(), tile) != kSafeSquares.end();
}

bool Board::isHomeSquare(Tile tile) {
    for (int colour = 0; colour < kColourCount; ++colour)
        if (kPaths[colour][kHomePosition] == tile) return true;
    return false;
}

std::vector<Tile> Board::hopTiles(int colour, int from, int to) {
    requireColour(colour);
    // The yard's -1 is accepted as a start because the loop reads from the position after it.
    // Colour 0 going from 49 to 52 gives (0, 7), (1, 7) and (2, 7).
    if (from < kYardPosition || !isPathPosition(to))
        throw std::out_of_range("no such hop: " + std::to_string(from) + " to " + std::to_string(to));
    std::vector<Tile> hops;
    for (int position = from + 1; position <= to; ++position) hops.push_back(kPaths[colour][position]);
    return hops;
}

}  // namespace ludo::rules
