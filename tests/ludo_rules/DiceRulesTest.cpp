/*
 * Checks how a natural roll is corrected before it is used: a player stuck in the yard is given a
 * six after enough rolls without one, and a third six is swapped for a drawn 1 to 5. Both
 * corrections hang on counters kept in the match, a count per player and one run of sixes, and
 * each kind of roller updates them differently. The tests feed natural rolls in by hand and read
 * the counters back, so the order of the rolls matters. Captures are included because they can
 * reset a player's count.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ludo/rules/LudoMatch.h"
#include "tests/ludo_rules/Draws.h"

namespace ludo::rules {
namespace {

constexpr int Y = Board::kYardPosition;

struct Roll {
    int natural;
    int value;     // after the corrections
    int sixCount;  // rolls without a six afterwards
    int sixRun;    // sixes in a row afterwards
};

struct Sequence {
    const char* what;
    // Picks the set of counter rules, so the same natural rolls can give different values for
    // different rollers.
    Roller roller;
    bool tokenOut;  // player 0 has a token on the track throughout
    std::vector<Roll> rolls;
};

// Every replacement of a third six draws 4.
void play(const Sequence& s) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{s.tokenOut ? 10 : Y, Y, Y, Y}, {Y, Y, Y, Y}});
    FixedDraw replacement{4};
    for (std::size_t i = 0; i < s.rolls.size(); ++i) {
        const Roll& r = s.rolls[i];
        // No token is moved between rolls, so whether player 0 has one out stays as it was set up.
        const RollResult result = match.roll(0, r.natural, s.roller, replacement.draw());
        EXPECT_EQ(result.value, r.value) << s.what << ", roll " << i;
        EXPECT_EQ(match.sixCount(0), r.sixCount) << s.what << ", roll " << i;
        EXPECT_EQ(match.sixRun(), r.sixRun) << s.what << ", roll " << i;
    }
}

TEST(DiceRules, CountersOfEachRoller) {
    // In the row where a forced six counts, the run is 2 and the count 2 when a natural 5 arrives.
    // The count becomes 3 and forces a six, that six is the third of the run, and the draw turns
    // it into 4. The human run then restarts at 0. The 2 rolled just before shows that a roll
    // without a six doesn't clear the run.
    const Sequence sequences[] = {
        {"human: the third roll without a six is forced, once only",
         Roller::Human,
         false,
         {{5, 5, 1, 0}, {2, 2, 2, 0}, {4, 6, 3, 1}, {1, 1, 4, 1}, {3, 3, 5, 1}, {2, 2, 6, 1}}},
        {"human: a six leaves the count alone",
         Roller::Human,
         false,
         {{1, 1, 1, 0}, {6, 6, 1, 1}, {2, 2, 2, 1}, {3, 6, 3, 2}}},
        {"human with a token out: never forced",
         Roller::Human,
         true,
         {{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}, {4, 4, 4, 0}}},
        {"human: the third six becomes 1 to 5 and the run restarts",
         Roller::Human,
         true,
         {{6, 6, 0, 1}, {6, 6, 0, 2}, {6, 4, 0, 0}, {6, 6, 0, 1}}},
        {"human: a forced six counts towards the run",
         Roller::Human,
         false,
         {{1, 1, 1, 0}, {6, 6, 1, 1}, {6, 6, 1, 2}, {2, 2, 2, 2}, {5, 4, 3, 0}}},
        {"duel computer: a natural six clears the count",
         Roller::DuelComputer,
         false,
         {{2, 2, 1, 0}, {3, 3, 2, 0}, {6, 6, 0, 1}, {1, 1, 1, 1}}},
        {"duel computer: the forced six clears the count and can come again",
         Roller::DuelComputer,
         false,
         {{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 6, 0, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 6, 0, 2}}},
        {"duel computer: after the third six the run stays at 3",
         Roller::DuelComputer,
         true,
         {{6, 6, 0, 1}, {6, 6, 0, 2}, {6, 4, 0, 3}, {6, 6, 0, 4}}},
        {"trio computer: a natural six keeps the count",
         Roller::TrioComputer,
         false,
         {{2, 2, 1, 0}, {3, 3, 2, 0}, {6, 6, 2, 1}, {1, 6, 0, 2}}},
        {"trio computer: the third six is replaced, the run stays",
         Roller::TrioComputer,
         true,
         {{6, 6, 0, 1}, {6, 6, 0, 2}, {6, 4, 0, 3}}},
    };
    for (const auto& s : sequences) play(s);
}

TEST(DiceRules, TheReplacementIsDrawnFromOneToFive) {
    LudoMatch match({0, 1});
    FixedDraw replacement{5};
    match.roll(0, 6, Roller::Human, replacement.draw());
    match.roll(0, 6, Roller::Human, replacement.draw());
    // The draw is passed on every roll but must be called only for a third six, or seeded matches
    // would use up extra random numbers.
    EXPECT_TRUE(replacement.asked.empty());
    const RollResult third = match.roll(0, 6, Roller::Human, replacement.draw());
    // The two flags tell a forced six from a replaced one; here only the second is set.
    EXPECT_EQ(third, (RollResult{5, false, true}));
    EXPECT_EQ(replacement.asked, (std::vector<std::pair<int, int>>{{1, 5}}));
}

TEST(DiceRules, ForcedSixIsReported) {
    LudoMatch match({0, 1});
    FixedDraw unused;
    match.roll(1, 1, Roller::Human, unused.draw());
    match.roll(1, 1, Roller::Human, unused.draw());
    EXPECT_EQ(match.roll(1, 1, Roller::Human, unused.draw()), (RollResult{6, true, false}));
    EXPECT_EQ(match.sixCount(0), 0) << "another player's count is left alone";
}

TEST(DiceRules, CapturingTheLastTokenOutRearmsTheForcedSix) {
    // Player 0's only token out stands on a plain square 3 ahead of player 1's token.
    // Blue 10 is ring 10; red 49 is ring 10 too, so red at 46 lands on it with a 3.
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{10, Y, Y, Y}, {46, Y, Y, Y}});
    FixedDraw unused;
    // With a token out nothing is forced, but the count still climbs, here to 4 and so past the 3
    // at which a six is forced.
    for (int natural : {1, 2, 3, 4})
        EXPECT_EQ(match.roll(0, natural, Roller::Human, unused.draw()).value, natural);
    ASSERT_EQ(match.sixCount(0), 4);
    ASSERT_TRUE(match.moveToken(1, 0, 3).captured);
    // Losing the last token on the track clears the count. Left at 4, it would be past the trigger
    // and the third roll below would stay 5.
    EXPECT_EQ(match.sixCount(0), 0);
    EXPECT_EQ(match.roll(0, 2, Roller::Human, unused.draw()).value, 2);
    EXPECT_EQ(match.roll(0, 3, Roller::Human, unused.draw()).value, 3);
    EXPECT_EQ(match.roll(0, 5, Roller::Human, unused.draw()).value, 6);
}

// Red's 20 is still on the track after 10 is captured, so the count isn't cleared.
TEST(DiceRules, CaptureLeavingATokenOutKeepsTheCount) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{10, 20, Y, Y}, {46, Y, Y, Y}});
    FixedDraw unused;
    match.roll(0, 1, Roller::Human, unused.draw());
    ASSERT_TRUE(match.moveToken(1, 0, 3).captured);
    EXPECT_EQ(match.sixCount(0), 1);
}

TEST(DiceRules, ReachingHomeDoesNotRearmTheForcedSix) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{53, Y, Y, Y}, {Y, Y, Y, Y}});
    FixedDraw unused;
    // The count passes 3 while a token is out, which uses up the forced six. Going home leaves the
    // count alone, so the next roll is number 4 and stays a 2.
    for (int natural : {1, 1, 1}) match.roll(0, natural, Roller::Human, unused.draw());
    ASSERT_TRUE(match.moveToken(0, 0, 3).reachedHome);
    ASSERT_EQ(match.outOfHomePlayerCount(0), 0);
    EXPECT_EQ(match.roll(0, 2, Roller::Human, unused.draw()).value, 2);
    EXPECT_EQ(match.sixCount(0), 4);
}

TEST(DiceRules, BadRollsAndDrawsAreRefused) {
    LudoMatch match({0, 1});
    FixedDraw fine{3};
    EXPECT_THROW(match.roll(0, 0, Roller::Human, fine.draw()), std::invalid_argument);
    EXPECT_THROW(match.roll(0, 7, Roller::Human, fine.draw()), std::invalid_argument);
    EXPECT_THROW(match.roll(5, 3, Roller::Human, fine.draw()), std::out_of_range);
    // A draw outside 1 to 5 is refused when it is used, so the first two sixes pass and only the
    // third throws.
    FixedDraw broken{6};
    match.roll(0, 6, Roller::Human, broken.draw());
    match.roll(0, 6, Roller::Human, broken.draw());
    EXPECT_THROW(match.roll(0, 6, Roller::Human, broken.draw()), std::out_of_range);
}

// Seat 0 rolls as a human in a match against one computer; the other seat takes the roller that
// belongs to the mode.
TEST(DiceRules, RollerOfEachSeat) {
    EXPECT_EQ(rollerFor(MatchMode::Local, 2), Roller::Human);
    EXPECT_EQ(rollerFor(MatchMode::OneComputer, 0), Roller::Human);
    EXPECT_EQ(rollerFor(MatchMode::OneComputer, 1), Roller::DuelComputer);
    EXPECT_EQ(rollerFor(MatchMode::ThreeComputers, 3), Roller::TrioComputer);
}

}  // namespace
}  // namespace ludo::rules
