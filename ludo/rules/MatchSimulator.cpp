/*
 * Plays a match in one loop: the seat on turn rolls, a token moves if it can, the move is counted
 * and shown to the observer, and the dice then stays or goes on. Human and computer turns fill the
 * same MoveResult, so the counting is shared, while the turn is passed on by a separate rule for
 * the human, for player 0 as a computer and for the other computers.
 */
#include "ludo/rules/MatchSimulator.h"

namespace ludo::rules {
namespace {

// A human who taps the first highlighted token; returns whether he rolls again.
bool playHumanRoll(LudoMatch& match, int player, int dice, MoveResult& move) {
    const RollPlan plan = match.planRoll(player, dice);
    switch (plan.kind) {
        case RollPlan::Kind::ChooseToken:
            // front() needs a filled list, and highlighted is filled for this kind alone.
            move = match.moveToken(player, plan.highlighted.front(), dice);
            return move.rollsAgainAfterTap();
        case RollPlan::Kind::AutomaticMove:
            move = match.automaticMoveOneToken(player, dice).move;
            return move.rollsAgainAfterAutomaticMove();
        // The caller's move keeps moved == false, and the turn passes even on a six.
        case RollPlan::Kind::PassDice:
            break;
    }
    return false;
}

}  // namespace

MatchSimulator::Result MatchSimulator::playToEnd(std::vector<int> colours, const Draw& draw, Options options,
                                                 const Observer& observer) {
    LudoMatch match(std::move(colours));
    Result result;
    while (!match.isOver() && result.rolls < options.rollLimit) {
        const int player = match.currentTurn();
        const bool human = options.firstPlayerIsHuman && player == 0;
        const Roller roller = human ? Roller::Human : Roller::TrioComputer;
        const int dice = match.roll(player, draw(1, 6), roller, draw).value;
        ++result.rolls;

        MoveResult move;
        bool rollsAgain = false;
        if (human) {
            rollsAgain = playHumanRoll(match, player, dice, move);
        } else {
            const int prey = player == 0 ? 1 : 0;
            move = match.computerPlayerMove(player, dice, prey).move;
            rollsAgain = match.computerKeepsTurn();
        }
        if (move.moved) {
            ++result.moves;
            if (move.captured) ++result.captures;
            if (observer) observer(match, move);
        }
        // A decided match leaves the loop before the code below can hand the dice on.
        if (match.isOver()) break;

        if (human) {
            if (!rollsAgain) match.handOverToNextPlayer();
        } else if (player != 0) {
            // rollsAgain is not consulted here; the match itself picks who follows in the chain.
            match.nextTurnInComputerChain(player);
        } else if (!rollsAgain || match.isFinished(0)) {
            // Once player 0 has finished, another roll earned by the last move is dropped.
            match.handOverToNextPlayer();
        }
    }
    result.ended = match.isOver();
    result.ranking = match.ranking();
    return result;
}

}  // namespace ludo::rules
