/*
 * Checks the fixed geometry of a 15 by 15 Ludo board: the ring of 52 squares, the path of each
 * colour along it and up its home run, the safe squares, the yards and the hops between positions.
 * The expected ring is built a second way, from straight runs, and the paths are compared with it
 * by formula. Hand-written coordinates back this up, so a slip shared by table and formula would
 * still show. Tiles are column and row, with rows growing downwards.
 */
#include "ludo/rules/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

namespace ludo::rules {
namespace {

// The ring as runs of squares: first tile, step, length. Written independently of the board's own table.
std::vector<Tile> ringFromRuns() {
    // dc and dr are the change of column and row per step, one of them being 0, so a run is a
    // straight line.
    struct Run {
        Tile first;
        int dc, dr, length;
    };
    // The twelve lengths add up to 52. A run starts beside the end of the one before, at times
    // diagonally: the first ends at (5, 6) and the second begins at (6, 5).
    const Run runs[] = {{{1, 6}, 1, 0, 5},   {{6, 5}, 0, -1, 6},  {{7, 0}, 1, 0, 2},   {{8, 1}, 0, 1, 5},
                        {{9, 6}, 1, 0, 6},   {{14, 7}, 0, 1, 2},  {{13, 8}, -1, 0, 5}, {{8, 9}, 0, 1, 6},
                        {{7, 14}, -1, 0, 2}, {{6, 13}, 0, -1, 5}, {{5, 8}, -1, 0, 6},  {{0, 7}, 0, -1, 2}};
    std::vector<Tile> ring;
    for (const auto& run : runs)
        for (int i = 0; i < run.length; ++i)
            ring.push_back({run.first.column + i * run.dc, run.first.row + i * run.dr});
    return ring;
}

// Counts a diagonal step as 1, which the ring needs where it cuts the inner corners: (5, 6) to (6,
// 5) is one step, not two.
int chebyshev(Tile a, Tile b) {
    return std::max(std::abs(a.column - b.column), std::abs(a.row - b.row));
}

TEST(Board, RingMatchesItsRunsAndIsAClosedWalkOfDistinctSquares) {
    const auto ring = ringFromRuns();
    ASSERT_EQ(ring.size(), 52u);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < Board::kRingLength; ++i) {
        EXPECT_EQ(Board::ringTile(i), ring[i]) << "ring position " << i;
        // The remainder closes the walk: after position 51, at (0, 6), comes position 0, at (1,
        // 6).
        EXPECT_EQ(chebyshev(ring[i], ring[(i + 1) % 52]), 1) << "step after ring position " << i;
        seen.insert({ring[i].column, ring[i].row});
    }
    // The set drops repeats, so 52 entries mean that no square is used twice.
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Board, EveryPathFollowsTheRingFormulaThenItsHomeRun) {
    const auto ring = ringFromRuns();
    const Tile centre{7, 7};
    for (int colour = 0; colour < Board::kColourCount; ++colour) {
        for (int position = 0; position <= 50; ++position) {
            // Starts lie 13 squares apart. For colour 3 at position 20 this is 39 + 20 = 59, which
            // wraps round to ring position 7.
            EXPECT_EQ(Board::pathTile(colour, position), ring[(13 * colour + position) % 52])
                << "colour " << colour << " position " << position;
            EXPECT_EQ(Board::ringPosition(colour, position), (13 * colour + position) % 52);
        }
        // The home run leaves the ring and walks straight to the centre, one square per step.
        for (int position = 51; position <= 56; ++position) {
            const Tile here = Board::pathTile(colour, position);
            EXPECT_EQ(chebyshev(here, Board::pathTile(colour, position - 1)), 1);
            // The distance falls from 6 at position 51 to 1 at position 56. The home square is
            // thus the one beside the centre, and the centre itself is not on the path.
            EXPECT_EQ(chebyshev(here, centre), 57 - position)
                << "colour " << colour << " position " << position;
            EXPECT_TRUE(here.column == 7 || here.row == 7);
        }
    }
}

TEST(Board, PathSpotChecks) {
    // Written by hand around the joints of each path: the start, the last ring square, and the
    // first and last squares of the home run. Position 38 of colour 1 also covers the ring's wrap,
    // as 13 + 38 = 51.
    struct Case {
        int colour, position;
        Tile tile;
    };
    const Case cases[] = {
        {1, 0, {8, 1}},   {1, 38, {0, 6}},  {1, 50, {7, 0}},  {1, 51, {7, 1}}, {1, 56, {7, 6}},
        {0, 0, {1, 6}},   {0, 50, {0, 7}},  {0, 51, {1, 7}},  {0, 55, {5, 7}}, {0, 56, {6, 7}},
        {2, 0, {13, 8}},  {2, 50, {14, 7}}, {2, 51, {13, 7}}, {2, 56, {8, 7}}, {3, 0, {6, 13}},
        {3, 50, {7, 14}}, {3, 51, {7, 13}}, {3, 56, {7, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Board::pathTile(c.colour, c.position), c.tile)
            << "colour " << c.colour << " position " << c.position;
    EXPECT_EQ(Board::startSquare(2), (Tile{13, 8}));
    EXPECT_EQ(Board::homeSquare(3), (Tile{7, 8}));
}

TEST(Board, TheSquareBeforeEachStartIsOnlyOnTheOtherPaths) {
    const Tile beforeBlue = Board::ringTile(51);
    ASSERT_EQ(beforeBlue, (Tile{0, 6}));
    for (int colour = 0; colour < Board::kColourCount; ++colour) {
        // A path uses positions 0 to 50 of the ring, 51 of its 52 squares, then turns off. The
        // square left out is the one behind its own start: for colour 1 it is 64 % 52 = 12, at (8,
        // 0).
        const Tile before = Board::ringTile((13 * colour + 51) % 52);
        for (int other = 0; other < Board::kColourCount; ++other) {
            const auto& path = Board::path(other);
            const bool onPath = std::find(path.begin(), path.end(), before) != path.end();
            EXPECT_EQ(onPath, other != colour)
                << "square before colour " << colour << " on path of " << other;
        }
    }
}

TEST(Board, SafeSquaresSitAtTheSamePositionsOfEveryPath) {
    // The starts 0, 13, 26 and 39, and the squares 8 steps after each. The pattern repeats every
    // 13 positions, the distance between two starts, so it looks the same from each colour.
    const std::set<int> expected{0, 8, 13, 21, 26, 34, 39, 47};
    for (int colour = 0; colour < Board::kColourCount; ++colour) {
        std::set<int> safe;
        for (int position = 0; position < Board::kPathLength; ++position)
            if (Board::checkSafePosition(Board::pathTile(colour, position))) safe.insert(position);
        EXPECT_EQ(safe, expected) << "colour " << colour;
    }
    // Arrays are compared element by element, so the order of this list is checked as well as its
    // squares.
    const std::array<Tile, 8> listed{{{6, 13}, {2, 8}, {1, 6}, {6, 2}, {8, 1}, {12, 6}, {13, 8}, {8, 12}}};
    EXPECT_EQ(Board::safeSquares(), listed);
    EXPECT_FALSE(Board::checkSafePosition({2, 6}));
    EXPECT_FALSE(Board::checkSafePosition(Board::homeSquare(0)));
}

TEST(Board, YardsAreFourOwnSquaresInTheirCornerAndOffEveryPath) {
    EXPECT_EQ(Board::yardTile(0, 0), (Tile{4, 3}));
    EXPECT_EQ(Board::yardTile(1, 3), (Tile{13, 3}));
    EXPECT_EQ(Board::yardTile(2, 2), (Tile{13, 12}));
    EXPECT_EQ(Board::yardTile(3, 1), (Tile{2, 12}));
    std::set<std::pair<int, int>> yards;
    for (int colour = 0; colour < Board::kColourCount; ++colour) {
        // Corners: blue top-left, red top-right, green bottom-right, yellow bottom-left (rows grow down).
        const bool right = colour == 1 || colour == 2;
        const bool bottom = colour >= 2;
        for (int token = 0; token < Board::kTokenCount; ++token) {
            const Tile yard = Board::yardTile(colour, token);
            EXPECT_EQ(yard.column > 7, right);
            EXPECT_EQ(yard.row > 7, bottom);
            yards.insert({yard.column, yard.row});
            for (int other = 0; other < Board::kColourCount; ++other) {
                const auto& path = Board::path(other);
                EXPECT_EQ(std::find(path.begin(), path.end(), yard), path.end());
            }
        }
        const Tile badge = Board::badgeSquare(colour);
        EXPECT_EQ(badge.column > 7, right);
        EXPECT_EQ(badge.row > 7, bottom);
    }
    // Four colours with four tokens give 16 squares, so no two tokens share one.
    EXPECT_EQ(yards.size(), 16u);
}

TEST(Board, HomeSquaresAreRecognised) {
    for (int colour = 0; colour < Board::kColourCount; ++colour)
        EXPECT_TRUE(Board::isHomeSquare(Board::homeSquare(colour)));
    // (5, 7) is the last step before blue's home, and (7, 7) is the centre; neither counts as
    // home.
    EXPECT_FALSE(Board::isHomeSquare({5, 7}));
    EXPECT_FALSE(Board::isHomeSquare({7, 7}));
}

TEST(Board, LookupsOffTheBoardThrow) {
    // The calls sit just outside the valid ranges: colours 0..3, path positions 0..56, tokens 0..3
    // and ring positions 0..51. ringPosition ends at 50, because position 51 has left the ring.
    // hopTiles also takes -1, the place before the start, so its first bad value is -2.
    EXPECT_THROW(Board::pathTile(4, 0), std::out_of_range);
    EXPECT_THROW(Board::pathTile(-1, 0), std::out_of_range);
    EXPECT_THROW(Board::pathTile(0, 57), std::out_of_range);
    EXPECT_THROW(Board::pathTile(0, -1), std::out_of_range);
    EXPECT_THROW(Board::yardTile(0, 4), std::out_of_range);
    EXPECT_THROW(Board::ringTile(52), std::out_of_range);
    EXPECT_THROW(Board::ringPosition(0, 51), std::out_of_range);
    EXPECT_THROW(Board::hopTiles(0, -2, 3), std::out_of_range);
}

TEST(Board, HopsRunSquareBySquareToTheLanding) {
    // The square left behind is not listed and the landing is: from -1 to 0 gives the start square
    // alone, 50 to 56 gives the six squares 51..56, and staying put gives none.
    EXPECT_EQ(Board::hopTiles(2, -1, 0), std::vector<Tile>{Board::startSquare(2)});
    const auto home = Board::hopTiles(0, 50, 56);
    ASSERT_EQ(home.size(), 6u);
    EXPECT_EQ(home.front(), (Tile{1, 7}));
    EXPECT_EQ(home.back(), (Tile{6, 7}));
    EXPECT_TRUE(Board::hopTiles(0, 20, 20).empty());
}

}  // namespace
}  // namespace ludo::rules
