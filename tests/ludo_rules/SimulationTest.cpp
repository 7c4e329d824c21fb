/*
 * Plays whole simulated matches from seeded draws and checks the rules along the way and at the
 * end. An observer handed to playToEnd receives the match and the move just made; it tests the
 * match for consistency and adds up the squares each player has gone. Once a match ends, its
 * ranking must name each player once and the finishers must have covered enough squares. Further
 * tests cover repeatability and the roll limit.
 */
#include "ludo/rules/MatchSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ludo_rules/Draws.h"

namespace ludo::rules {
namespace {

// What must hold between any two moves: the counters agree with the tokens, every token stands on the
// tile its position names, and the finished flags and finishing order agree with the home counts.
void expectConsistent(const LudoMatch& match, const MoveResult& move) {
    // Counts are taken afresh from the tokens and then compared with what the match reports, so a
    // counter that drifts shows at the move that caused it.
    for (int player = 0; player < match.playerCount(); ++player) {
        const int colour = match.colourOf(player);
        int onTrack = 0;
        int home = 0;
        for (const auto& t : match.player(player).tokens) {
            if (t.inYard()) {
                ASSERT_EQ(t.pathPosition, Board::kYardPosition);
                ASSERT_EQ(t.tile, Board::yardTile(colour, t.tokenIndex));
                continue;
            }
            ASSERT_TRUE(Board::isPathPosition(t.pathPosition));
            ASSERT_EQ(t.tile, Board::pathTile(colour, t.pathPosition));
            if (t.onHomeSquare()) ++home;
            if (t.onTrack()) ++onTrack;
        }
        ASSERT_EQ(match.outOfHomePlayerCount(player), onTrack) << "player " << player;
        ASSERT_EQ(match.homeCount(player), home) << "player " << player;
        ASSERT_EQ(match.isFinished(player), home == 4) << "player " << player;
        const auto& order = match.finishingOrder();
        // Counting entries, not just looking for one, also catches a player entered twice.
        ASSERT_EQ(std::count(order.begin(), order.end(), player), home == 4 ? 1 : 0);
    }
    // A capture hits another colour and cannot happen on a safe square or on reaching home.
    if (move.captured) {
        ASSERT_NE(match.colourOf(move.captured->player), move.colour);
        ASSERT_FALSE(move.safeSquare);
        ASSERT_FALSE(move.reachedHome);
    }
}

void expectEndsWithFullRanking(const std::vector<int>& colours, bool firstPlayerIsHuman, unsigned seeds) {
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        MatchSimulator::Options options;
        options.firstPlayerIsHuman = firstPlayerIsHuman;
        // Squares each player's tokens went, a token out of the yard onto its start square counting one.
        std::vector<int> squares(colours.size(), 0);
        const auto observe = [&](const LudoMatch& match, const MoveResult& move) {
            // A failed assertion in there leaves only that helper, so the match plays on to its
            // end and the check at the bottom of the seed loop stops the run.
            expectConsistent(match, move);
            squares[static_cast<std::size_t>(move.player)] += move.to - move.from;
        };
        const auto result = MatchSimulator::playToEnd(colours, seededDraw(seed), options, observe);
        ASSERT_TRUE(result.ended) << "seed " << seed;
        std::vector<int> ranked = result.ranking;
        std::sort(ranked.begin(), ranked.end());
        // The ranking holds player indexes, not colours: for colours {2, 0} it must sort to {0,
        // 1}.
        std::vector<int> everyone(colours.size());
        for (std::size_t i = 0; i < everyone.size(); ++i) everyone[i] = static_cast<int>(i);
        ASSERT_EQ(ranked, everyone) << "seed " << seed;
        // Every finisher brought four tokens home over all 57 squares of its path, more when one was
        // captured on the way.
        const int homeStretch = Board::kTokenCount * Board::kPathLength;
        // The last in the ranking is left out, since the match ends without that player bringing
        // all tokens home. Squares lost to a capture stay in the sum, so 4 x 57 = 228 is a lower
        // bound.
        for (std::size_t rank = 0; rank + 1 < result.ranking.size(); ++rank) {
            const auto finisher = static_cast<std::size_t>(result.ranking[rank]);
            ASSERT_GE(squares[finisher], homeStretch) << "seed " << seed << ", finisher " << finisher;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(Simulation, FourComputersAlwaysFinishInAFullOrder) {
    expectEndsWithFullRanking({0, 1, 2, 3}, false, 200);
}

TEST(Simulation, AHumanTakingTheFirstChoiceAgainstThreeComputers) {
    expectEndsWithFullRanking({3, 0, 1, 2}, true, 100);
}

TEST(Simulation, TwoAndThreePlayerMatches) {
    expectEndsWithFullRanking({2, 0}, true, 100);
    expectEndsWithFullRanking({1, 3, 0}, false, 100);
}

// Each run gets its own draw from the seed, as a shared one would carry on where the first match
// stopped. The final check keeps the comparison of captures from being a mere 0 with 0.
TEST(Simulation, TheSameSeedPlaysTheSameMatch) {
    const auto first = MatchSimulator::playToEnd({0, 1, 2, 3}, seededDraw(42), {});
    const auto again = MatchSimulator::playToEnd({0, 1, 2, 3}, seededDraw(42), {});
    EXPECT_EQ(first.ranking, again.ranking);
    EXPECT_EQ(first.rolls, again.rolls);
    EXPECT_EQ(first.captures, again.captures);
    EXPECT_GT(first.captures, 0);
}

// Ten rolls cover at most 60 squares, far below the 228 a finisher needs, so the ranking must be
// empty.
TEST(Simulation, AMatchCutShortByTheRollLimitReportsThat) {
    MatchSimulator::Options options;
    options.rollLimit = 10;
    const auto result = MatchSimulator::playToEnd({0, 1}, seededDraw(7), options);
    EXPECT_FALSE(result.ended);
    EXPECT_EQ(result.rolls, 10);
    EXPECT_TRUE(result.ranking.empty());
}

}  // namespace
}  // namespace ludo::rules
