#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "ludo/rules/AutomaticMove.h"
#include "ludo/rules/ComputerMove.h"
#include "ludo/rules/Landing.h"
#include "ludo/rules/MoveResult.h"
#include "ludo/rules/RollPlan.h"
#include "ludo/rules/RollResult.h"
#include "ludo/rules/Roller.h"
#include "ludo/rules/struct_offline_ludoPlayer.h"

namespace ludo::rules {

// A whole number from lo to hi, both included: the match's only way to chance.
using Draw = std::function<int(int lo, int hi)>;

// The state of one match and the rules that change it: the players' records, the per-player counters,
// the run of sixes, whose turn it is and the finishing order. Every operation returns a decision for the
// scene to show; nothing here waits, draws pictures or plays sounds. Player index = turn index; player 0
// starts. A current turn of -1 means the match is over.
class LudoMatch {
  public:
    // Two to four distinct colours 0 to 3, in turn order; anything else throws std::invalid_argument.
    explicit LudoMatch(std::vector<int> colours);

    static bool validColours(const std::vector<int>& colours);
    // A stored colour sequence such as "0-2": nothing unless it names valid colours.
    static std::optional<std::vector<int>> parseColours(std::string_view text);
    // A match in mid-play, for set-ups and tests: positions[player][token], -1 yard to 56 home. The
    // counters follow from the positions; players with all four tokens home are finished, in player
    // order. Throws std::invalid_argument on a bad colour list or position.
    static LudoMatch fromPositions(std::vector<int> colours,
                                   const std::vector<std::array<int, Board::kTokenCount>>& positions);

    // A fresh match: every token in its yard, every counter, the run of sixes, the computer's extra-roll
    // flag and the finishing order cleared, player 0 on turn.
    void restart(std::vector<int> colours);

    int playerCount() const { return static_cast<int>(colours_.size()); }
    bool isPlayer(int player) const { return player >= 0 && player < playerCount(); }
    const std::vector<int>& colours() const { return colours_; }
    int colourOf(int player) const { return colours_.at(player); }
    const std::vector<struct_offline_ludoPlayer>& players() const { return players_; }
    const struct_offline_ludoPlayer& player(int player) const { return players_.at(player); }
    const struct_offline_token& token(int player, int token) const {
        return players_.at(player).tokens.at(token);
    }
    int outOfHomePlayerCount(int player) const { return outOfHomePlayerCount_.at(player); }
    int homeCount(int player) const { return homeCount_.at(player); }
    int sixCount(int player) const { return sixCountArray_.at(player); }
    int sixRun() const { return sixRun_; }
    int currentTurn() const { return currentTurn_; }
    bool isOver() const { return currentTurn_ < 0; }
    bool isFinished(int player) const { return players_.at(player).finished != 0; }
    bool computerKeepsTurn() const { return computerKeepsTurn_; }
    // Player indexes in the order they finished; the colours of the same (what the winner panel lists).
    const std::vector<int>& finishingOrder() const { return finishingOrder_; }
    std::vector<int> winnerArr() const;
    // The finishing order followed, once the match is over, by the one player left.
    std::vector<int> ranking() const;

    // --- Dice ---
    // The forced six: a roll other than six is counted, and the count reaching exactly 3 with no token
    // out of the yard makes it a six.
    int setDiceValueSix(int player, int dice, Roller roller);
    // The third six in a row becomes a draw of 1 to 5.
    int replace3Times6onDice(int dice, Roller roller, const Draw& draw);
    // Both corrections on a natural roll of 1 to 6 (std::invalid_argument otherwise).
    RollResult roll(int player, int natural, Roller roller, const Draw& draw);

    // --- Moves ---
    // A yard token moves on a six; a token on the path moves when it does not pass square 56.
    bool canMove(int player, int token, int dice) const;
    // Every token out of the yard and not home would pass 56 (false with no token out).
    bool tokenIsmovable(int player, int dice) const;
    // What a human's roll lets him do: highlight tokens, move the one choice by itself, or pass.
    RollPlan planRoll(int player, int dice) const;
    // Who stands on TILE for a token of PLAYER arriving there (the moving token itself is not looked at).
    Landing checkTokenAtSamePosition(int player, int token, Tile tile) const;
    // Moves a token by the dice: entering, sharing, capturing, reaching home and finishing. A move that
    // is not legal, or any move once the match is over, changes nothing (moved = false).
    MoveResult moveToken(int player, int token, int dice);
    // Puts a token straight onto a path position, as a move relayed from another device says; the same
    // landing rules apply. Refused (moved = false) unless player, token and destination are on the board
    // and the destination is not behind the token.
    MoveResult applyRelayedMove(int player, int token, int destination);
    // The first token out of the yard that the dice can move moves by itself.
    AutomaticMove automaticMoveOneToken(int player, int dice);

    // --- The computer ---
    // The first token of PLAYER whose move lands on the tile of a token of OPPONENT, safe squares
    // included (the move then shares the square).
    std::optional<int> checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(int dice, int player,
                                                                             int opponent = 0) const;
    // A six brings a yard token out, unless a token is home already and an earlier token on the track can
    // move; otherwise the hunt for OPPONENT's tokens, then the first movable token.
    std::optional<ComputerChoice> computerPlayerChoice(int player, int dice, int opponent = 0) const;
    // Makes that choice and keeps the computer's extra-roll flag for the turn chain.
    ComputerMove computerPlayerMove(int player, int dice, int opponent = 0);

    // --- Turns ---
    // A turn index past the last player wraps to 0.
    int checkForNextTurnIndex(int turn) const;
    // The dice passes to the next player who has not finished; the run of sixes restarts. Returns the
    // new current turn (-1 once over).
    int handOverToNextPlayer();
    // One step of the chain that runs the computers against one human: from computer T with its extra
    // roll the same computer plays again, otherwise (and always from the human, T = 0) the next player;
    // finished players are skipped.
    int nextTurnInComputerChain(int turn);
    // The turn goes to PLAYER (the one-against-one match sets turns itself); the run of sixes restarts.
    void passTurnTo(int player);

    bool operator==(const LudoMatch&) const = default;

  private:
    void sendBackToYard(int player, int token);
    MoveResult placeToken(int player, int token, int from, int to, int dice);
    void checkForTokenWinPosition(int player, MoveResult& result);
    void stopGame();
    int advanceToUnfinished(int turn);

    std::vector<int> colours_;                        // _roomPlayerAtt
    std::vector<struct_offline_ludoPlayer> players_;  // _playerArr
    std::vector<int> outOfHomePlayerCount_;
    std::vector<int> homeCount_;
    std::vector<int> sixCountArray_;
    std::vector<int> finishingOrder_;
    int sixRun_ = 0;
    int currentTurn_ = 0;
    bool computerKeepsTurn_ = false;
};

}  // namespace ludo::rules
