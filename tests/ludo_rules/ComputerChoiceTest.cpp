/*
 * Checks which token a computer seat picks for a given roll, what its move then does to the board,
 * and whether it rolls again. Each match is built straight from path positions, one row of four
 * per seat, so no dice history is needed. In the matches here seat 1 is the computer under test
 * and seat 0 the player it hunts. The choice can be asked for on a const match, while
 * computerPlayerMove carries it out and computerKeepsTurn is read afterwards.
 */
#include <gtest/gtest.h>

#include "ludo/rules/LudoMatch.h"

namespace ludo::rules {
namespace {

constexpr int Y = Board::kYardPosition;
using Reason = ComputerChoice::Reason;

int onRing(int colour, int ring) {
    // Colours start 13 ring squares apart, so the subtraction can go negative, and % in C++ keeps
    // the sign. Adding 52 before the second % brings it back into 0 to 51: onRing(1, 10) is -3,
    // then 49.
    return ((ring - 13 * colour) % 52 + 52) % 52;
}

struct ChoiceCase {
    const char* what;
    std::vector<int> colours;
    std::vector<std::array<int, 4>> positions;
    int player, dice;
    // Empty when no token can use the roll; otherwise the token index together with the rule that
    // picked it.
    std::optional<ComputerChoice> choice;
};

// The cases pin the order of the rules. A six with tokens still in the yard skips the hunt: with
// no token home it brings one out, and with one home the first token able to use it goes. Other
// rolls, or a six with all four out, hunt first and fall back to the first movable token. In the
// all-out case 40 + 6 is blue's 46, which is ring 7, where red stands.
TEST(ComputerChoice, Fixtures) {
    const ChoiceCase cases[] = {
        {"a six without a token home brings a yard token out",
         {0, 1},
         {{Y, Y, Y, Y}, {10, 30, Y, Y}},
         1,
         6,
         ComputerChoice{2, Reason::Enter}},
        {"a six with a token home: the first token in order decides",
         {0, 1},
         {{Y, Y, Y, Y}, {10, 56, Y, Y}},
         1,
         6,
         ComputerChoice{0, Reason::MoveSix}},
        {"a six with a token home and the yard token first",
         {0, 1},
         {{Y, Y, Y, Y}, {Y, 56, 10, Y}},
         1,
         6,
         ComputerChoice{0, Reason::Enter}},
        {"a six with a token home and nothing that can take it: no move",
         {0, 1},
         {{Y, Y, Y, Y}, {56, 52, 53, 54}},
         1,
         6,
         std::nullopt},
        // Red's position 33 is ring square 46.
        {"the hunt runs before the first movable token is taken",
         {0, 1},
         {{onRing(0, 46), Y, Y, Y}, {20, 30, Y, Y}},
         1,
         3,
         ComputerChoice{1, Reason::Capture}},
        {"a human token on a safe square is hunted too",
         {0, 1},
         {{onRing(0, 34), Y, Y, Y}, {5, 18, Y, Y}},
         1,
         3,
         ComputerChoice{1, Reason::Capture}},
        {"with all four out a six hunts as well",
         {0, 1},
         {{onRing(0, 7), Y, Y, Y}, {10, 20, 30, 40}},
         1,
         6,
         ComputerChoice{3, Reason::Capture}},
        {"nothing to hunt: the first token that can move",
         {0, 1},
         {{Y, Y, Y, Y}, {54, 30, 20, Y}},
         1,
         3,
         ComputerChoice{1, Reason::FirstMovable}},
        {"the only token out stands at 55 and the roll is 2",
         {0, 1},
         {{Y, Y, Y, Y}, {55, Y, Y, Y}},
         1,
         2,
         std::nullopt},
        {"another computer's token is never hunted",
         {0, 1, 2, 3},
         {{Y, Y, Y, Y}, {5, onRing(1, 27), Y, Y}, {onRing(2, 30), Y, Y, Y}, {Y, Y, Y, Y}},
         1,
         3,
         ComputerChoice{0, Reason::FirstMovable}},
    };
    for (const auto& c : cases) {
        const LudoMatch match = LudoMatch::fromPositions(c.colours, c.positions);
        EXPECT_EQ(match.computerPlayerChoice(c.player, c.dice), c.choice) << c.what;
    }
}

TEST(ComputerChoice, TheHuntCapturesOffSafeSquaresAndSharesOnThem) {
    // Red's position 33 is ring 46, blue's 46: a plain square.
    LudoMatch plain = LudoMatch::fromPositions({0, 1}, {{46, Y, Y, Y}, {20, 30, Y, Y}});
    const ComputerMove hit = plain.computerPlayerMove(1, 3);
    EXPECT_EQ(hit.move.to, 33);
    EXPECT_EQ(hit.move.captured, (CapturedToken{0, 0, 0, 46}));
    EXPECT_TRUE(plain.computerKeepsTurn());
    // Red's 21 is ring 34, the safe square (8,12), blue's 34.
    LudoMatch safe = LudoMatch::fromPositions({0, 1}, {{34, Y, Y, Y}, {5, 18, Y, Y}});
    // Blue's 18 + 3 = 21 is still picked by the hunt, but the landing rules turn it into sharing,
    // so neither a capture nor a six earns another roll.
    const ComputerMove share = safe.computerPlayerMove(1, 3);
    EXPECT_TRUE(share.move.shared);
    EXPECT_FALSE(share.move.captured);
    EXPECT_EQ(safe.token(0, 0).pathPosition, 34);
    EXPECT_FALSE(safe.computerKeepsTurn());
}

TEST(ComputerChoice, AChosenMoveMayStillCaptureAnotherComputer) {
    LudoMatch match = LudoMatch::fromPositions(
        {0, 1, 2, 3}, {{Y, Y, Y, Y}, {onRing(1, 27), Y, Y, Y}, {onRing(2, 30), Y, Y, Y}, {Y, Y, Y, Y}});
    // Token 0 goes from 14 to 17, which is ring 30, where seat 2 stands. The choice is still
    // FirstMovable because the hunt looks at seat 0 only; the capture comes from the landing
    // rules.
    const ComputerMove move = match.computerPlayerMove(1, 3);
    EXPECT_EQ(move.choice, (ComputerChoice{0, Reason::FirstMovable}));
    EXPECT_EQ(move.move.captured, (CapturedToken{2, 0, 2, onRing(2, 30)}));
}

TEST(ComputerChoice, WhenTheComputerKeepsTheTurn) {
    struct Case {
        const char* what;
        std::array<int, 4> computer;
        int dice;
        bool keeps;
    };
    // A six keeps the turn even when no token can use it, while a 3 does so here only by bringing
    // a token home (53 + 3 = 56).
    const Case cases[] = {
        {"a six", {10, Y, Y, Y}, 6, true},
        {"a six that moves nothing", {56, 52, 53, 54}, 6, true},
        {"a token reaching home", {53, 20, Y, Y}, 3, true},
        {"a plain move", {20, Y, Y, Y}, 3, false},
        {"no move", {55, Y, Y, Y}, 2, false},
    };
    for (const auto& c : cases) {
        LudoMatch match = LudoMatch::fromPositions({0, 1, 2}, {{Y, Y, Y, Y}, c.computer, {Y, Y, Y, Y}});
        match.computerPlayerMove(1, c.dice);
        EXPECT_EQ(match.computerKeepsTurn(), c.keeps) << c.what;
    }
    LudoMatch last = LudoMatch::fromPositions({0, 1}, {{Y, Y, Y, Y}, {56, 56, 56, 50}});
    last.computerPlayerMove(1, 6);
    EXPECT_TRUE(last.isOver());
    EXPECT_FALSE(last.computerKeepsTurn()) << "no extra roll once the match is over";
}

TEST(ComputerChoice, TheHuntTargetsTheOpponentGiven) {
    // Seat 1 hunting seat 0 is the online computer's search; any other target or itself finds nothing.
    const LudoMatch match = LudoMatch::fromPositions({0, 1, 2}, {{46, Y, Y, Y}, {30, Y, Y, Y}, {Y, Y, Y, Y}});
    // The arguments are the dice, the hunting seat and the target, which is seat 0 when left out.
    // Here 30 + 3 = 33 is ring 46, where red stands; a 2 stops one square short. A seat that
    // doesn't exist gives an empty result, not an exception.
    EXPECT_EQ(match.checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(3, 1), std::optional<int>{0});
    EXPECT_EQ(match.checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(3, 1, 2), std::nullopt);
    EXPECT_EQ(match.checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(3, 1, 1), std::nullopt);
    EXPECT_EQ(match.checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(3, 1, 7), std::nullopt);
    EXPECT_EQ(match.checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(2, 1), std::nullopt);
}

}  // namespace
}  // namespace ludo::rules
