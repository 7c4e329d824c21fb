/*
 * Checks who plays next: the plain hand-over, the chain in which computers follow one another, and
 * the skipping of finished players. Turns are player indexes, not colours, and -1 stands for
 * nobody once the match is over. The run of sixes belongs to a turn and is cleared when it passes
 * on, while the flag that a computer keeps its turn comes from its latest move.
 */
#include <gtest/gtest.h>

#include "ludo/rules/LudoMatch.h"
#include "tests/ludo_rules/Draws.h"

namespace ludo::rules {
namespace {

constexpr int Y = Board::kYardPosition;
constexpr std::array<int, 4> kFinished{56, 56, 56, 56};
constexpr std::array<int, 4> kInYard{Y, Y, Y, Y};

// Changes the match as it goes and returns the player index after each hand-over.
std::vector<int> handOvers(LudoMatch& match, int count) {
    std::vector<int> turns;
    for (int i = 0; i < count; ++i) turns.push_back(match.handOverToNextPlayer());
    return turns;
}

TEST(TurnOrder, PlayerZeroStartsAndTurnsGoRound) {
    LudoMatch match({2, 0, 3});
    EXPECT_EQ(match.currentTurn(), 0);
    EXPECT_EQ(handOvers(match, 4), (std::vector<int>{1, 2, 0, 1}));
}

TEST(TurnOrder, FinishedPlayersAreSkipped) {
    LudoMatch three = LudoMatch::fromPositions({0, 1, 2}, {kInYard, kFinished, kInYard});
    EXPECT_EQ(handOvers(three, 3), (std::vector<int>{2, 0, 2}));

    // Two finished players in a row are passed in one step, from 0 straight to 3.
    LudoMatch four = LudoMatch::fromPositions({0, 1, 2, 3}, {kInYard, kFinished, kFinished, kInYard});
    EXPECT_EQ(handOvers(four, 3), (std::vector<int>{3, 0, 3}));
}

// The argument is the index already moved on by one: with two players 2 becomes 0, while 1 is
// still in range and comes back as it is.
TEST(TurnOrder, WrappingPastTheLastPlayer) {
    const LudoMatch two({0, 1});
    const LudoMatch four({0, 1, 2, 3});
    EXPECT_EQ(two.checkForNextTurnIndex(1), 1);
    EXPECT_EQ(two.checkForNextTurnIndex(2), 0);
    EXPECT_EQ(four.checkForNextTurnIndex(3), 3);
    EXPECT_EQ(four.checkForNextTurnIndex(4), 0);
}

// Handing over and passing the turn to a named player must each clear the run.
TEST(TurnOrder, TheRunOfSixesEndsWithTheTurn) {
    FixedDraw unused;
    LudoMatch match({0, 1});
    match.roll(0, 6, Roller::Human, unused.draw());
    match.roll(0, 6, Roller::Human, unused.draw());
    match.handOverToNextPlayer();
    EXPECT_EQ(match.sixRun(), 0);
    match.roll(1, 6, Roller::DuelComputer, unused.draw());
    match.passTurnTo(0);
    EXPECT_EQ(match.currentTurn(), 0);
    EXPECT_EQ(match.sixRun(), 0);
}

TEST(TurnOrder, TheComputerChainKeepsAComputerThatRollsAgain) {
    // Red at 20 with a six keeps the turn; player 0 is the human.
    LudoMatch match = LudoMatch::fromPositions({0, 1, 2, 3}, {kInYard, {20, Y, Y, Y}, kInYard, kInYard});
    match.passTurnTo(1);
    FixedDraw unused;
    match.roll(1, 6, Roller::TrioComputer, unused.draw());
    match.computerPlayerMove(1, 6);
    ASSERT_TRUE(match.computerKeepsTurn());
    EXPECT_EQ(match.nextTurnInComputerChain(1), 1);
    EXPECT_EQ(match.sixRun(), 1) << "the run goes on within the turn";
    // No roll is recorded for this 2, so the run still stands at 1 until the chain hands on to
    // player 2.
    match.computerPlayerMove(1, 2);
    ASSERT_FALSE(match.computerKeepsTurn());
    EXPECT_EQ(match.nextTurnInComputerChain(1), 2);
    EXPECT_EQ(match.sixRun(), 0);
}

TEST(TurnOrder, TheHumanAlwaysHandsOnAndFinishedPlayersAreSkippedInTheChain) {
    LudoMatch match =
        LudoMatch::fromPositions({0, 1, 2, 3}, {kFinished, {20, Y, Y, Y}, kInYard, {10, Y, Y, Y}});
    // From player 3 the order wraps to 0, who is finished, and so goes on to 1.
    match.passTurnTo(3);
    match.computerPlayerMove(3, 2);
    EXPECT_EQ(match.nextTurnInComputerChain(3), 1)
        << "after the third computer the finished human is skipped";

    LudoMatch fromHuman = LudoMatch::fromPositions({0, 1, 2, 3}, {kInYard, {20, Y, Y, Y}, kInYard, kInYard});
    fromHuman.passTurnTo(1);
    fromHuman.computerPlayerMove(1, 6);
    // Passing the turn leaves the computer's flag set, so the chain has to look at whose turn ends
    // before it heeds the flag.
    fromHuman.passTurnTo(0);
    ASSERT_TRUE(fromHuman.computerKeepsTurn());
    EXPECT_EQ(fromHuman.nextTurnInComputerChain(0), 1) << "the human's hand-over ignores the computer's flag";
}

// A 3 takes the last token from 53 to 56. The flag to keep the turn is then set for a player with
// nothing left to move, so finishing has to outweigh it.
TEST(TurnOrder, AComputerThatFinishesWithItsExtraRollIsSkipped) {
    LudoMatch match =
        LudoMatch::fromPositions({0, 1, 2, 3}, {kInYard, {56, 56, 56, 53}, {10, Y, Y, Y}, kInYard});
    match.passTurnTo(1);
    const ComputerMove last = match.computerPlayerMove(1, 3);
    ASSERT_EQ(last.move.finishedRank, 1);
    ASSERT_TRUE(match.computerKeepsTurn());
    EXPECT_EQ(match.nextTurnInComputerChain(1), 2);
}

// With two players the first to finish ends the match, and even naming a player does not bring a
// turn back.
TEST(TurnOrder, NothingHandsOverOnceTheMatchIsOver) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {kFinished, kInYard});
    ASSERT_TRUE(match.isOver());
    EXPECT_EQ(match.handOverToNextPlayer(), -1);
    EXPECT_EQ(match.nextTurnInComputerChain(1), -1);
    match.passTurnTo(1);
    EXPECT_EQ(match.currentTurn(), -1);
}

// The match is first given a turn, a run of sixes, a set flag and a finisher (50 + 6 = 56); the
// assertions make sure there is something to clear. Comparing with a newly built match then covers
// all the state that equality looks at, also when the number of players changes.
TEST(TurnOrder, RestartClearsEveryCounterAndFlag) {
    const std::vector<int> colours{1, 3, 0};
    LudoMatch match = LudoMatch::fromPositions(colours, {{50, 56, 56, 56}, {7, Y, Y, Y}, {Y, Y, Y, Y}});
    FixedDraw unused;
    match.roll(2, 1, Roller::Human, unused.draw());
    match.passTurnTo(1);
    match.roll(1, 6, Roller::TrioComputer, unused.draw());
    match.computerPlayerMove(1, 6);
    ASSERT_TRUE(match.moveToken(0, 0, 6).finishedRank);
    ASSERT_TRUE(match.computerKeepsTurn());
    ASSERT_NE(match.sixRun(), 0);

    match.restart(colours);
    EXPECT_EQ(match, LudoMatch(colours));
    match.restart({2, 0});
    EXPECT_EQ(match, LudoMatch({2, 0}));
}

}  // namespace
}  // namespace ludo::rules
