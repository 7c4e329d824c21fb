/*
 * Pins what a player may do with a rolled number: planRoll answers with passing, choosing among
 * highlighted tokens or an automatic move, and automaticMoveOneToken then carries out the last of
 * these. Matches are built from bare positions, where 56 is home and a yard token needs a six.
 * Planning leaves the match as it is while the automatic move changes it, so legality is asked
 * before anything moves. The tables fix single cases, and the sweep ties plan, canMove and
 * automatic move to one another.
 */
#include <gtest/gtest.h>

#include "ludo/rules/LudoMatch.h"

namespace ludo::rules {
namespace {

constexpr int Y = Board::kYardPosition;
using Kind = RollPlan::Kind;

// highlighted holds token indexes in ascending order and is compared exactly; it stays empty when
// the plan is to pass or to move automatically.
struct PlanCase {
    const char* what;
    std::array<int, 4> positions;
    int dice;
    Kind kind;
    std::vector<int> highlighted;
};

// A lone token on the track gives an automatic move when the yard offers no alternative, even if
// it cannot go: 54 + 4 = 58 is past 56. With two out there is a choice, but only of tokens that
// can move: on a 5, 53 + 5 = 58 drops out and 50 + 5 = 55 stays.
TEST(RollPlan, WhatAHumanRollAllows) {
    const PlanCase cases[] = {
        {"one token out and no six: it moves by itself", {Y, 40, Y, Y}, 4, Kind::AutomaticMove, {}},
        {"one token out that the roll takes past home: still the automatic move",
         {54, Y, Y, Y},
         4,
         Kind::AutomaticMove,
         {}},
        {"three home and the last on the track with a six", {56, 52, 56, 56}, 6, Kind::AutomaticMove, {}},
        {"three home and the last in the yard with a six: it is the only choice",
         {56, 56, Y, 56},
         6,
         Kind::ChooseToken,
         {2}},
        {"all in the yard with a six: all four pulse", {Y, Y, Y, Y}, 6, Kind::ChooseToken, {0, 1, 2, 3}},
        {"all in the yard without a six", {Y, Y, Y, Y}, 5, Kind::PassDice, {}},
        {"one token out and a six: it and the yard tokens", {Y, 10, Y, 56}, 6, Kind::ChooseToken, {0, 1, 2}},
        {"two out, one of which can move", {53, 50, Y, Y}, 5, Kind::ChooseToken, {1}},
        {"two out, neither can move, no six", {53, 54, Y, Y}, 4, Kind::PassDice, {}},
        {"two out, neither can move, a six and a yard token", {53, 54, Y, 56}, 6, Kind::ChooseToken, {2}},
        {"two out, neither can move, a six and no yard token", {53, 54, 56, 56}, 6, Kind::PassDice, {}},
        {"all four home (the roll after finishing), even a six", {56, 56, 56, 56}, 6, Kind::PassDice, {}},
        {"all four home, no six", {56, 56, 56, 56}, 2, Kind::PassDice, {}},
    };
    for (const auto& c : cases) {
        // Only player 0's tokens vary; both opponents stay in the yard, out of the way.
        const LudoMatch match =
            LudoMatch::fromPositions({0, 1, 2}, {c.positions, {Y, Y, Y, Y}, {Y, Y, Y, Y}});
        const RollPlan plan = match.planRoll(0, c.dice);
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        EXPECT_EQ(plan.highlighted, c.highlighted) << c.what;
    }
}

// True means stuck: at least one token is out and none of those can go. All in the yard or all
// home gives false, since nothing is out. In the last row 55 + 2 = 57 overshoots, but 10 + 2 = 12
// is possible, so the answer is false.
TEST(RollPlan, TokenIsMovableMeansNoTokenOutCanMove) {
    struct Case {
        std::array<int, 4> positions;
        int dice;
        bool stuck;
    };
    const Case cases[] = {{{53, 50, Y, Y}, 5, false},   {{53, Y, Y, Y}, 4, true},
                          {{53, 54, Y, 56}, 4, true},   {{Y, Y, Y, Y}, 3, false},
                          {{56, 56, 56, 56}, 1, false}, {{55, 56, 10, Y}, 2, false}};
    for (const auto& c : cases) {
        const LudoMatch match = LudoMatch::fromPositions({0, 1}, {c.positions, {Y, Y, Y, Y}});
        EXPECT_EQ(match.tokenIsmovable(0, c.dice), c.stuck)
            << c.positions[0] << " " << c.positions[1] << " dice " << c.dice;
    }
}

// Over many positions: a plan never strands the player. Passing means nothing could move; choosing
// offers at least one token and only legal ones; an automatic move moves exactly when something can.
TEST(RollPlan, NoPositionLeavesThePlayerWithoutAWayOn) {
    // The yard, the start, two squares further on and the whole run from 50 to 56, where
    // overshooting begins to matter. Ten spots for four tokens and six numbers give 60,000 plans.
    const int spots[] = {Y, 0, 12, 50, 51, 52, 53, 54, 55, 56};
    for (int a : spots)
        for (int b : spots)
            for (int c : spots)
                for (int d : spots)
                    for (int dice = 1; dice <= 6; ++dice) {
                        const std::array<int, 4> positions{a, b, c, d};
                        // Built anew for each number, because the automatic move below changes the
                        // match.
                        LudoMatch match = LudoMatch::fromPositions({0, 1}, {positions, {Y, Y, Y, Y}});
                        bool anyLegal = false;
                        for (int token = 0; token < 4; ++token) anyLegal |= match.canMove(0, token, dice);
                        const RollPlan plan = match.planRoll(0, dice);
                        // Called only when an assertion fails, so the sweep does not format a
                        // message for each position.
                        const auto where = [&] {
                            return ::testing::Message()
                                   << a << "," << b << "," << c << "," << d << " dice " << dice;
                        };
                        switch (plan.kind) {
                            case Kind::PassDice:
                                ASSERT_FALSE(anyLegal) << where();
                                break;
                            case Kind::ChooseToken:
                                ASSERT_FALSE(plan.highlighted.empty()) << where();
                                for (int token : plan.highlighted)
                                    ASSERT_TRUE(match.canMove(0, token, dice)) << where();
                                break;
                            case Kind::AutomaticMove:
                                // An automatic plan may still move nothing, as with 54 and a 4, so
                                // the outcome is compared with anyLegal instead of being expected
                                // true.
                                ASSERT_EQ(match.automaticMoveOneToken(0, dice).move.moved, anyLegal)
                                    << where();
                                break;
                        }
                    }
}

// With a 2, token 1 would reach 57 and is reported as overshooting, token 3 goes from 40 to 42.
// Token 2 is already home and is not reported, although 56 + 2 is past the end too.
TEST(AutomaticMove, MovesTheFirstTokenThatCanAndReportsThoseThatOvershoot) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{Y, 55, 56, 40}, {Y, Y, Y, Y}});
    const AutomaticMove automatic = match.automaticMoveOneToken(0, 2);
    EXPECT_EQ(automatic.overshooting, std::vector<int>{1});
    EXPECT_EQ(automatic.move.token, 3);
    EXPECT_EQ(automatic.move.to, 42);
    EXPECT_FALSE(automatic.move.rollsAgainAfterAutomaticMove());
}

TEST(AutomaticMove, NothingMovesPastHomeAndASixStillRollsAgain) {
    LudoMatch lastOut = LudoMatch::fromPositions({0, 1}, {{54, Y, Y, Y}, {Y, Y, Y, Y}});
    // A full copy, so the comparison below covers the whole match state and not just the token.
    const LudoMatch before = lastOut;
    const AutomaticMove stuck = lastOut.automaticMoveOneToken(0, 4);
    EXPECT_FALSE(stuck.move.moved);
    EXPECT_EQ(stuck.overshooting, std::vector<int>{0});
    EXPECT_FALSE(stuck.move.rollsAgainAfterAutomaticMove());
    EXPECT_EQ(lastOut, before);

    // 52 + 6 = 58 overshoots, so nothing moves, yet the six alone still earns another roll.
    LudoMatch threeHome = LudoMatch::fromPositions({0, 1}, {{56, 56, 56, 52}, {Y, Y, Y, Y}});
    const AutomaticMove six = threeHome.automaticMoveOneToken(0, 6);
    EXPECT_FALSE(six.move.moved);
    EXPECT_TRUE(six.move.rollsAgainAfterAutomaticMove());
}

TEST(AutomaticMove, ACaptureByItselfRollsAgain) {
    // Red at 46 stands on ring 7, blue's position 7.
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{4, Y, Y, Y}, {46, Y, Y, Y}});
    // Blue goes from 4 to 7 and meets red there. A 3 is no six, so the further roll can only come
    // from the capture.
    const AutomaticMove automatic = match.automaticMoveOneToken(0, 3);
    ASSERT_TRUE(automatic.move.captured);
    EXPECT_TRUE(automatic.move.rollsAgainAfterAutomaticMove());
}

}  // namespace
}  // namespace ludo::rules
