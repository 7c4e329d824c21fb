/*
 * Checks what happens when a token moves: whether the roll allows it, where it lands, who is sent
 * back and when the match ends. Positions run from the yard through 0, the start square, to 56,
 * home. Most tests build a match from positions, apply one move, then compare the returned
 * MoveResult with the token states and counts left in the match. Moves given by dice and moves
 * given by destination go through the same landing rules, and a refused move must leave the match
 * as it was.
 */
#include <gtest/gtest.h>

#include "ludo/rules/LudoMatch.h"

namespace ludo::rules {
namespace {

constexpr int Y = Board::kYardPosition;

// The path position of COLOUR that stands on ring square RING.
int onRing(int colour, int ring) {
    // The + 52 and second % are needed because % keeps the sign: for colour 2 on ring 10, 10 - 26
    // = -16 becomes 36.
    return ((ring - 13 * colour) % 52 + 52) % 52;
}

TEST(MoveRules, LegalMoves) {
    struct Case {
        int position, dice;
        bool legal;
    };
    // Only a six leaves the yard, and home must be hit exactly: 52 + 4 = 56 is legal, 52 + 5 = 57
    // overshoots.
    const Case cases[] = {{Y, 6, true},   {Y, 5, false}, {0, 1, true},   {50, 6, true}, {52, 4, true},
                          {52, 5, false}, {55, 1, true}, {55, 2, false}, {56, 1, false}};
    for (const auto& c : cases) {
        const LudoMatch match = LudoMatch::fromPositions({0, 1}, {{c.position, Y, Y, Y}, {Y, Y, Y, Y}});
        EXPECT_EQ(match.canMove(0, 0, c.dice), c.legal) << "position " << c.position << " dice " << c.dice;
    }
    const LudoMatch match({0, 1});
    // A dice value, player or token out of range gives false and doesn't throw, so callers may ask
    // without checking first.
    EXPECT_FALSE(match.canMove(0, 0, 0));
    EXPECT_FALSE(match.canMove(0, 0, 7));
    EXPECT_FALSE(match.canMove(2, 0, 6));
    EXPECT_FALSE(match.canMove(0, 4, 6));
}

TEST(MoveRules, AYardTokenEntersWithOneHopOntoItsStartSquare) {
    // Seat 0 plays colour 2 here, so a mix-up of seat index and colour would show in the start
    // square and the tile.
    LudoMatch match({2, 0});
    const MoveResult move = match.moveToken(0, 1, 6);
    EXPECT_TRUE(move.moved);
    EXPECT_TRUE(move.entered);
    EXPECT_EQ(move.from, Y);
    EXPECT_EQ(move.to, 0);
    EXPECT_EQ(move.colour, 2);
    EXPECT_EQ(move.tile, Board::startSquare(2));
    EXPECT_TRUE(move.safeSquare);
    // Entering costs a whole six but is a single hop from the yard tile to the start square, not
    // six steps.
    EXPECT_EQ(Board::hopTiles(move.colour, move.from, move.to).size(), 1u);
    EXPECT_EQ(match.token(0, 1).state, struct_offline_token::kOutOfYard);
    EXPECT_EQ(match.token(0, 1).tile, Board::startSquare(2));
    EXPECT_EQ(match.outOfHomePlayerCount(0), 1);
    EXPECT_TRUE(move.rollsAgainAfterTap());
}

TEST(MoveRules, ATokenReachesItsHomeSquare) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{50, 20, Y, Y}, {Y, Y, Y, Y}});
    const MoveResult move = match.moveToken(0, 0, 6);
    EXPECT_TRUE(move.reachedHome);
    EXPECT_EQ(move.tile, (Tile{6, 7}));
    // Rank 0 means the player hasn't finished; a single token at home isn't enough.
    EXPECT_EQ(move.finishedRank, 0);
    EXPECT_EQ(match.homeCount(0), 1);
    // Tokens at home don't count as out, so only the one at 20 is left.
    EXPECT_EQ(match.outOfHomePlayerCount(0), 1);
    EXPECT_FALSE(match.canMove(0, 0, 1)) << "a token at home never moves again";

    LudoMatch tapped = LudoMatch::fromPositions({0, 1}, {{53, 20, Y, Y}, {Y, Y, Y, Y}});
    EXPECT_TRUE(tapped.moveToken(0, 0, 3).rollsAgainAfterTap());
    LudoMatch automatic = LudoMatch::fromPositions({0, 1}, {{53, Y, Y, Y}, {Y, Y, Y, Y}});
    // With a single token out there is nothing to choose, and 53 + 3 brings it home. Unlike the
    // tapped move above, this earns no extra roll, so callers must ask the question that fits how
    // the move was made.
    const AutomaticMove itself = automatic.automaticMoveOneToken(0, 3);
    EXPECT_TRUE(itself.move.reachedHome);
    EXPECT_FALSE(itself.move.rollsAgainAfterAutomaticMove()) << "home by itself with a 3 passes the dice";
}

struct LandingCase {
    const char* what;
    std::vector<int> colours;
    std::vector<std::array<int, 4>> positions;
    int player, token, dice;
    bool shared;
    // Holds the victim's seat, token index, colour and the path position it stood on before it
    // went back.
    std::optional<CapturedToken> captured;
};

TEST(MoveRules, LandingCases) {
    // The landing is decided by the first token found on the square, going through players in
    // order and then their tokens. With seat 2 moving 1 + 3 = 4 onto ring 30, seat 1's token is
    // met before seat 2's own and is captured; had its own come first, the square would be shared.
    // Safe squares are shared whoever stands there.
    const LandingCase cases[] = {
        {"entering onto the start square where another colour stands: shared",
         {0, 1},
         {{Y, Y, Y, Y}, {onRing(1, 0), Y, Y, Y}},
         0,
         0,
         6,
         true,
         std::nullopt},
        {"landing on the safe square (2,8) held by another colour: shared",
         {0, 1},
         {{44, Y, Y, Y}, {onRing(1, 47), Y, Y, Y}},
         0,
         0,
         3,
         true,
         std::nullopt},
        {"landing on a plain square held by one token of another colour: captured",
         {0, 1},
         {{7, Y, Y, Y}, {Y, onRing(1, 10), Y, Y}},
         0,
         0,
         3,
         false,
         CapturedToken{1, 1, 1, onRing(1, 10)}},
        {"two tokens of one colour on a plain square: only the first in token order goes back",
         {0, 1},
         {{7, Y, Y, Y}, {Y, Y, onRing(1, 10), onRing(1, 10)}},
         0,
         0,
         3,
         false,
         CapturedToken{1, 2, 1, onRing(1, 10)}},
        {"joining an own token on a plain square: shared",
         {0, 1},
         {{7, 10, Y, Y}, {Y, Y, Y, Y}},
         0,
         0,
         3,
         true,
         std::nullopt},
        {"own token and another player's on one square, own player first: shared, nothing captured",
         {0, 1},
         {{7, 10, Y, Y}, {onRing(1, 10), Y, Y, Y}},
         0,
         0,
         3,
         true,
         std::nullopt},
        {"another player's token comes before the own one in player order: it is captured",
         {0, 1, 2},
         {{Y, Y, Y, Y}, {onRing(1, 30), Y, Y, Y}, {onRing(2, 27), onRing(2, 30), Y, Y}},
         2,
         0,
         3,
         false,
         CapturedToken{1, 0, 1, onRing(1, 30)}},
        {"a plain square nobody holds", {0, 1}, {{7, Y, Y, Y}, {20, Y, Y, Y}}, 0, 0, 3, false, std::nullopt},
    };
    for (const auto& c : cases) {
        LudoMatch match = LudoMatch::fromPositions(c.colours, c.positions);
        const MoveResult move = match.moveToken(c.player, c.token, c.dice);
        ASSERT_TRUE(move.moved) << c.what;
        EXPECT_EQ(move.shared, c.shared) << c.what;
        EXPECT_EQ(move.captured, c.captured) << c.what;
        // No case here brings a token home, so a six or a capture is the only way to another roll.
        EXPECT_EQ(move.rollsAgainAfterTap(), c.dice == 6 || c.captured.has_value()) << c.what;
        if (c.captured) {
            // A capture must reset position, state and tile together, and the victim returns to
            // the yard tile of its own token index.
            const auto& victim = match.token(c.captured->player, c.captured->token);
            EXPECT_EQ(victim.pathPosition, Y) << c.what;
            EXPECT_EQ(victim.state, struct_offline_token::kInYard) << c.what;
            EXPECT_EQ(victim.tile, Board::yardTile(c.captured->colour, c.captured->token)) << c.what;
        }
    }
}

// Blue has two tokens on the square hit. One goes back, so its count falls from 3 to 2, not to 1.
TEST(MoveRules, ACaptureCountsTheVictimOffTheTrackOnce) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{7, Y, Y, Y}, {onRing(1, 10), onRing(1, 10), 30, Y}});
    ASSERT_EQ(match.outOfHomePlayerCount(1), 3);
    ASSERT_TRUE(match.moveToken(0, 0, 3).captured);
    EXPECT_EQ(match.outOfHomePlayerCount(1), 2);
    EXPECT_EQ(match.token(1, 1).pathPosition, onRing(1, 10)) << "the second token stays";
}

TEST(MoveRules, TheLandingTestLooksAtTilesNotAtTheMover) {
    const LudoMatch match = LudoMatch::fromPositions({0, 1}, {{7, Y, Y, Y}, {onRing(1, 7), Y, Y, Y}});
    // Player 0's token 0 already stands on this tile and would come first in player order. It is
    // left out as the mover, so the answer is player 1's token.
    EXPECT_EQ(match.checkTokenAtSamePosition(0, 0, Board::pathTile(0, 7)),
              (Landing{Landing::Kind::Capture, 1, 0}));
    EXPECT_EQ(match.checkTokenAtSamePosition(1, 0, Board::pathTile(0, 7)),
              (Landing{Landing::Kind::Capture, 0, 0}));
    EXPECT_EQ(match.checkTokenAtSamePosition(0, 1, Board::yardTile(0, 0)), (Landing{}))
        << "the yard tile of token 0 is empty while it is on the track";
}

TEST(MoveRules, TheFirstToFinishInATwoPlayerMatchEndsIt) {
    // Seat 0 plays colour 3, which tells the two result lists apart: winnerArr holds colours,
    // ranking holds seat indexes.
    LudoMatch match = LudoMatch::fromPositions({3, 1}, {{56, 56, 56, 50}, {30, Y, Y, Y}});
    const MoveResult move = match.moveToken(0, 3, 6);
    EXPECT_EQ(move.finishedRank, 1);
    EXPECT_TRUE(move.matchOver);
    // The last move was a six, yet the end of the match overrides the extra roll.
    EXPECT_FALSE(move.rollsAgainAfterTap());
    EXPECT_TRUE(match.isOver());
    EXPECT_EQ(match.currentTurn(), -1);
    EXPECT_EQ(match.player(0).finished, 1);
    EXPECT_EQ(match.winnerArr(), std::vector<int>{3});
    EXPECT_EQ(match.ranking(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(match.moveToken(1, 0, 2).moved) << "nothing moves once the match is over";
}

TEST(MoveRules, ThreePlayersPlayOnUntilOneIsLeft) {
    LudoMatch match =
        LudoMatch::fromPositions({0, 1, 2}, {{10, Y, Y, Y}, {56, 56, 56, 55}, {56, 56, 56, 54}});
    const MoveResult first = match.moveToken(1, 3, 1);
    EXPECT_EQ(first.finishedRank, 1);
    // Two players are still unfinished after the first one is done, so the match goes on; it ends
    // when seat 2 goes from 54 to 56.
    EXPECT_FALSE(first.matchOver);
    EXPECT_TRUE(first.rollsAgainAfterTap()) << "a finished player still gets the roll that passes the dice";
    const MoveResult second = match.moveToken(2, 3, 2);
    EXPECT_EQ(second.finishedRank, 2);
    EXPECT_TRUE(second.matchOver);
    EXPECT_EQ(match.winnerArr(), (std::vector<int>{1, 2}));
    // The player who never finished is placed last, behind those who did in the order they got
    // home.
    EXPECT_EQ(match.ranking(), (std::vector<int>{1, 2, 0}));
}

TEST(MoveRules, IllegalOrBadMovesChangeNothing) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{52, Y, Y, Y}, {10, Y, Y, Y}});
    // A copy taken beforehand lets one comparison at the end cover all the refused calls.
    const LudoMatch before = match;
    EXPECT_FALSE(match.moveToken(0, 0, 5).moved);
    EXPECT_FALSE(match.moveToken(0, 1, 3).moved);
    EXPECT_FALSE(match.moveToken(0, 0, 0).moved);
    EXPECT_FALSE(match.moveToken(-1, 0, 1).moved);
    EXPECT_FALSE(match.moveToken(2, 0, 1).moved);
    EXPECT_FALSE(match.moveToken(0, 4, 1).moved);
    EXPECT_EQ(match, before);
}

TEST(MoveRules, RelayedMovesArePlacedWithTheSameLandingRules) {
    LudoMatch match = LudoMatch::fromPositions({0, 2}, {{Y, 7, Y, Y}, {onRing(2, 10), Y, Y, Y}});
    // The last argument is the path position to land on, not a dice value; 0 brings a yard token
    // out.
    const MoveResult entry = match.applyRelayedMove(0, 0, 0);
    EXPECT_TRUE(entry.entered);
    EXPECT_EQ(match.outOfHomePlayerCount(0), 2);
    // Red goes to 10, where colour 2 stands at its own 36. The captured record gives seat 1 but
    // colour 2.
    const MoveResult hit = match.applyRelayedMove(0, 1, 10);
    EXPECT_EQ(hit.captured, (CapturedToken{1, 0, 2, onRing(2, 10)}));
    EXPECT_EQ(match.outOfHomePlayerCount(1), 0);
}

TEST(MoveRules, RelayedMovesOffTheBoardAreRefused) {
    LudoMatch match = LudoMatch::fromPositions({0, 1}, {{Y, 20, 56, Y}, {10, Y, Y, Y}});
    const LudoMatch before = match;
    struct Case {
        int player, token, destination;
    };
    // After the bad seats and tokens come destinations past home or below the path, then staying
    // on 20, going back to 12, leaving the yard for anything but 0, and moving a token already
    // home.
    const Case cases[] = {{9, 0, 0},  {-1, 0, 0}, {0, -1, 0}, {0, 4, 0}, {0, 1, 57},
                          {0, 1, -1}, {0, 1, 20}, {0, 1, 12}, {0, 0, 5}, {0, 2, 56}};
    for (const auto& c : cases)
        EXPECT_FALSE(match.applyRelayedMove(c.player, c.token, c.destination).moved)
            << c.player << " " << c.token << " " << c.destination;
    EXPECT_EQ(match, before);
}

TEST(MoveRules, SetUpFromPositionsCountsAndChecks) {
    const LudoMatch match = LudoMatch::fromPositions({1, 3}, {{Y, 0, 30, 56}, {56, 56, 56, 56}});
    // Position 0 is on the track and counts as out; the yard and 56 don't.
    EXPECT_EQ(match.outOfHomePlayerCount(0), 2);
    EXPECT_EQ(match.homeCount(0), 1);
    EXPECT_EQ(match.token(0, 2).tile, Board::pathTile(1, 30));
    EXPECT_EQ(match.token(0, 0).tile, Board::yardTile(1, 0));
    // The name is built from colour, token index and seat, in that order.
    EXPECT_EQ(match.token(1, 2).name, "3-2-1");
    // Seat 1 has all four home, so a match set up this way is over before any move.
    EXPECT_TRUE(match.isOver());
    // Refused set-ups throw, unlike refused moves: a position past 56, fewer rows than colours, a
    // single player, a repeated colour and a colour past 3.
    EXPECT_THROW(LudoMatch::fromPositions({0, 1}, {{57, Y, Y, Y}, {Y, Y, Y, Y}}), std::invalid_argument);
    EXPECT_THROW(LudoMatch::fromPositions({0, 1}, {{Y, Y, Y, Y}}), std::invalid_argument);
    EXPECT_THROW(LudoMatch({0}), std::invalid_argument);
    EXPECT_THROW(LudoMatch({0, 0}), std::invalid_argument);
    EXPECT_THROW(LudoMatch({0, 4}), std::invalid_argument);
}

}  // namespace
}  // namespace ludo::rules
