// The rolls, token moves and turn hand-overs of the offline match, with the computer players.
#include <string>

#include "engine/core/Actions.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ludo/rules/TokenName.h"
#include "offline/offlineGamePlayScene.h"

using engine::Vec2;
using engine::ui::Button;
using ludo::rules::Board;
using ludo::rules::MoveResult;
using ludo::rules::Roller;
using ludo::rules::RollPlan;
namespace actions = engine::actions;

namespace {

constexpr int kSix = 6;
// Counted from the start of the token's move, not from its arrival.
constexpr float kLandingSoundSeconds = 1.0f;
// Used twice when nothing could move: half a second until the face is set again and another half
// before the turn goes on.
constexpr float kFaceAgainSeconds = 0.5f;
constexpr float kMarkerSeconds = 0.2f;
constexpr float kCornerDiceScale = 0.8f;

}  // namespace

// Hands the rules a source of random numbers, so the match draws from the same shared generator as
// the scene.
ludo::rules::Draw offlineGamePlayScene::diceDraw() const {
    return [](int lo, int hi) { return engine::Random::shared().between(lo, hi); };
}

int offlineGamePlayScene::rollFor(int player, Roller roller) {
    // The natural roll is only an input. The match decides on the final value from the player and
    // the kind of roller, and callers must show and play that returned value. They also have to
    // make sure match_ exists.
    const int natural = engine::Random::shared().between(1, kSix);
    return match_->roll(player, natural, roller, diceDraw()).value;
}

void offlineGamePlayScene::after(float seconds, std::function<void()> step) {
    engine::ActionPtr action = actions::sequence(actions::delay(seconds), actions::call(std::move(step)));
    // The tag is what lets the quit dialog and clearMatchNodes cancel a waiting step. A turn step
    // scheduled without it would outlive a restart.
    action->setTag(kTurnActionTag);
    runAction(std::move(action));
}

void offlineGamePlayScene::soundAfter(float seconds, const std::string& file) {
    engine::ActionPtr action =
        actions::sequence(actions::delay(seconds), actions::call([this, file] { playSoundOnce(file); }));
    // Its own tag keeps a landing sound going when the turn steps are stopped, and keeps it from
    // being taken for a waiting turn when the quit dialog opens.
    action->setTag(kSoundActionTag);
    runAction(std::move(action));
}

void offlineGamePlayScene::afterSequence(std::vector<engine::ActionPtr> steps) {
    engine::ActionPtr action = actions::sequence(std::move(steps));
    // The whole chain is one action under one tag, so stopping it drops all the steps that have
    // not run yet.
    action->setTag(kTurnActionTag);
    runAction(std::move(action));
}

// --- the dice

void offlineGamePlayScene::diceClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || paused_ || !match_ || match_->isOver()) return;
    auto* dice = dynamic_cast<Button*>(sender);
    if (!dice) return;
    // The tag of a dice is its player index, and it need not be the player on turn.
    const int player = dice->tag();
    const int turn = match_->currentTurn();
    if (!match_->isPlayer(player)) return;
    // Only the dice of the player on turn takes touches; any other roll is shown and counts for nothing.
    if (player != turn && !(versusComputer_ && turn == 0)) {
        animateDice(dice);
        loadDiceTexture(engine::Random::shared().between(1, kSix), dice);
        return;
    }
    // Rolled for the player on turn, not for the owner of the dice: against the computer, while
    // turn is 0, the two may differ.
    const int value = rollFor(turn, Roller::Human);
    diceValue_ = value;
    animateDice(dice);
    loadDiceTexture(value, dice);
    playSoundOnce("diceSound.mp3");
    // Turned off until giveDiceBack or a hand-over enables it, so one turn cannot be rolled twice.
    setTouchable(dice, false);

    // The match decides how the roll goes on: a move after a delay, a choice by the player, or a
    // pass. Only the choice starts no timer; the match then waits for btnTokenClicked, which reads
    // the roll from diceValue_.
    const RollPlan plan = match_->planRoll(turn, value);
    switch (plan.kind) {
        case RollPlan::Kind::AutomaticMove:
            after(kRollSeconds, [this, turn, value] { automaticMoveOneToken(turn, value); });
            break;
        case RollPlan::Kind::ChooseToken:
            for (int token : plan.highlighted) animatePlayer(tokenButton(turn, token));
            break;
        case RollPlan::Kind::PassDice:
            passDiceAfterNothingMoved(turn, value);
            break;
    }
}

void offlineGamePlayScene::passDiceAfterNothingMoved(int player, int value) {
    engine::WeakRef<Button> dice = diceOf(player);
    auto faceAgain = [this, dice, value] {
        if (dice) loadDiceTexture(value, dice.get());
    };
    if (isDuel()) {
        // The turn changes at once although the computer rolls later. A back press during the wait
        // therefore finds turn 1, cancels the steps and lets NO start the roll again.
        match_->passTurnTo(1);
        setTouchable(stripDice_.get(), false);
        // The outer lambda runs immediately and just builds the list, so capturing by reference is
        // enough there. The delayed steps carry their own copies. The face is set at 0.5 seconds,
        // the marker moves at 1.0 and the computer rolls kRollSeconds later.
        afterSequence([&] {
            std::vector<engine::ActionPtr> steps;
            steps.push_back(actions::delay(kFaceAgainSeconds));
            steps.push_back(actions::call(faceAgain));
            steps.push_back(actions::delay(kFaceAgainSeconds));
            steps.push_back(actions::call([this] { markComputerTurnInStrip(); }));
            steps.push_back(actions::delay(kRollSeconds));
            steps.push_back(actions::call([this] {
                blinkBackground(blinkColourOf(1), colourOf(1), 1);
                playVirtualPlayer(0);
            }));
            return steps;
        }());
    } else {
        afterSequence([&] {
            std::vector<engine::ActionPtr> steps;
            steps.push_back(actions::delay(kFaceAgainSeconds));
            steps.push_back(actions::call(faceAgain));
            steps.push_back(actions::delay(kFaceAgainSeconds));
            // After one second the next player is picked: by the computer chain in a trio, by
            // setDiceVisibility in the other modes.
            steps.push_back(actions::call([this, player] {
                if (isTrio())
                    playVirtualPlayerWithThreeVirtualPlayer(player);
                else
                    setDiceVisibility(player);
            }));
            return steps;
        }());
    }
    // Runs before any of the delayed steps. They do not need it, as faceAgain holds its own copy
    // of the value.
    diceValue_ = 0;
}

void offlineGamePlayScene::animateDice(Button* dice) {
    if (board_) board_->rollDice(dice, isDuel() ? 1.0f : kCornerDiceScale, nullptr);
}

void offlineGamePlayScene::loadDiceTexture(int value, Button* dice) {
    ludo::BoardView::showDiceFace(dice, value);
}

// --- tokens

void offlineGamePlayScene::btnTokenClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || paused_ || !match_) return;
    // The name of a token button carries its player, its tag the token index. Tokens of a player
    // who is not on turn are ignored.
    const auto name = ludo::rules::TokenName::parse(sender->name());
    if (!name || name->player != match_->currentTurn()) return;
    const int player = name->player;
    const MoveResult move = match_->moveToken(player, sender->tag(), diceValue_);
    // A refused move changes nothing: the tokens keep pulsing and the player can choose another
    // one.
    if (!move.moved) return;
    stopAnimatingPlayer(player);
    setPlayerTokenPosition(move);
    // Has to come before the turn continues, because it may end the match and
    // continueAfterTappedToken stops at a finished one.
    checkForTokenWinPosition(move);
    continueAfterTappedToken(move, player);
}

void offlineGamePlayScene::setPlayerTokenPosition(const MoveResult& move) {
    // No landing sound is scheduled here for a capture, nor when there is no board or it does not
    // carry out the move.
    if (!board_ || !board_->moveToken(move, nullptr) || move.captured) return;
    if (move.to == Board::kHomePosition) soundAfter(kLandingSoundSeconds, "winSound.mp3");
    if (move.safeSquare) soundAfter(kLandingSoundSeconds, "safePosition.mp3");
}

std::vector<engine::ActionPtr> offlineGamePlayScene::jumpToken(int toPosition, int fromPosition,
                                                               float xOffset, int colour) {
    if (!board_) return {};
    // The two positions change places here: this method takes the target first, hopActions the
    // start.
    return board_->hopActions(colour, fromPosition, toPosition, xOffset);
}

void offlineGamePlayScene::MoveToBackToken(const ludo::rules::CapturedToken& captured) {
    if (board_) board_->walkBack(captured.player, captured.token, nullptr);
}

void offlineGamePlayScene::checkForTokenWinPosition(const MoveResult& move) {
    // Rank 0 means that the move did not bring a player to the finish. Otherwise the badge is
    // shown first, and stopGame follows only if the whole match is decided.
    if (move.finishedRank == 0) return;
    showPlayerFinished(move);
    if (move.matchOver) stopGame();
}

void offlineGamePlayScene::showPlayerFinished(const MoveResult& move) {
    if (board_) board_->showRankBadge(move.colour, move.finishedRank);
}

// --- highlights

void offlineGamePlayScene::animatePlayer(Button* token) {
    if (!token) return;
    // Pulsing and taking touches belong together, and stopAnimatingPlayer ends both.
    ludo::BoardView::pulse(token);
    setTouchable(token, true);
}

void offlineGamePlayScene::stopAnimatingPlayer(int player) {
    if (board_) board_->stopPulsing(player);
    // Covers all tokens of the player, highlighted or not, so none stays tappable after the roll
    // has been used.
    for (int token = 0; token < Board::kTokenCount; ++token)
        if (Button* button = tokenButton(player, token)) setTouchable(button, false);
}

// --- turns

int offlineGamePlayScene::checkForNextTurnIndex(int turn) const {
    return match_ ? match_->checkForNextTurnIndex(turn) : turn;
}

void offlineGamePlayScene::giveDiceBack(int player) {
    // Runs after a delay, so the match is checked again. The turn number has not changed, which is
    // why diceClicked accepts the next roll of the same player.
    if (!match_ || match_->isOver()) return;
    blinkBackground(blinkColourOf(player), colourOf(player), player);
    if (Button* dice = diceOf(player)) setTouchable(dice, true);
}

void offlineGamePlayScene::continueAfterTappedToken(const MoveResult& move, int player) {
    if (match_->isOver()) return;
    if (move.rollsAgainAfterTap()) {
        // A token that has just entered decides the wait before the mode does: it gives
        // kEnteredRollAgainSeconds in local and computer matches alike.
        const float wait = move.entered ? kEnteredRollAgainSeconds
                           : isLocal()  ? kLocalRollAgainSeconds
                                        : kComputerMatchRollAgainSeconds;
        after(wait, [this, player] { giveDiceBack(player); });
        diceValue_ = 0;
        return;
    }
    passDiceAfterMove(player, move.dice, kRollSeconds);
}

void offlineGamePlayScene::passDiceAfterMove(int player, int dice, float computerDelay) {
    // Rolls of 1 to 3 wait the short time, 4 and above the long one. A 3 in a duel moves the
    // marker after kShortPassSeconds, and the computer rolls computerDelay after that; the other
    // modes do not use computerDelay.
    const float wait = dice < 4 ? kShortPassSeconds : kLongPassSeconds;
    if (isDuel()) {
        passStripToComputer(wait, computerDelay);
    } else if (isTrio()) {
        after(wait, [this, player] { playVirtualPlayerWithThreeVirtualPlayer(player); });
    } else {
        after(wait, [this, player] { setDiceVisibility(player); });
    }
    diceValue_ = 0;
}

void offlineGamePlayScene::passStripToComputer(float passDelay, float computerDelay) {
    // Passed before the delays for the same reason as in passDiceAfterNothingMoved: the quit
    // dialog recognises a waiting computer roll by turn 1.
    match_->passTurnTo(1);
    setTouchable(stripDice_.get(), false);
    std::vector<engine::ActionPtr> steps;
    steps.push_back(actions::delay(passDelay));
    steps.push_back(actions::call([this] { markComputerTurnInStrip(); }));
    steps.push_back(actions::delay(computerDelay));
    steps.push_back(actions::call([this] {
        blinkBackground(blinkColourOf(1), colourOf(1), 1);
        playVirtualPlayer(0);
    }));
    afterSequence(std::move(steps));
}

void offlineGamePlayScene::markComputerTurnInStrip() {
    if (Node* marker = turnMarker_.get()) {
        // A move still running towards the other side would pull against the new one. On a screen
        // 480 wide the marker goes to x 432 for the computer and to 48 for the human.
        marker->stopAllActions();
        marker->runAction(
            actions::moveTo(kMarkerSeconds, {0.9f * visibleSize_.width, 0.05f * visibleSize_.height}));
    }
    if (Button* dice = stripDice_.get()) dice->setColor(colourOf(1));
}

void offlineGamePlayScene::handStripToHuman() {
    if (Node* marker = turnMarker_.get()) {
        marker->stopAllActions();
        marker->runAction(
            actions::moveTo(kMarkerSeconds, {0.1f * visibleSize_.width, 0.05f * visibleSize_.height}));
    }
    if (Button* dice = stripDice_.get()) dice->setColor(colourOf(0));
    stopBlinkingBackground(0);
    blinkBackground(blinkColourOf(0), colourOf(0), 0);
    // Last step of the hand-over. The turn must already be 0, or diceClicked would not count the
    // tap as the human's roll.
    setTouchable(stripDice_.get(), true);
}

void offlineGamePlayScene::setDiceVisibility(int turn) {
    // The old dice is hidden even if the match is over; only the hand-over is skipped then.
    if (Button* dice = diceOf(turn)) dice->setVisible(false);
    if (!match_ || match_->isOver()) return;
    // Changes the turn in the match and returns the player whose dice appears next, so it must be
    // called once per hand-over.
    const int next = match_->handOverToNextPlayer();
    Button* dice = diceOf(next);
    if (!dice) return;
    stopBlinkingBackground(next);
    blinkBackground(blinkColourOf(next), colourOf(next), next);
    dice->setVisible(true);
    dice->setColor(colourOf(next));
    setTouchable(dice, true);
}

void offlineGamePlayScene::setFirstDiceVisible(int turn, Button* dice) {
    // Acts for player 0 alone. It makes the dice visible and coloured but does not change whether
    // it takes touches.
    if (turn != 0 || !dice) return;
    dice->setVisible(true);
    dice->setColor(colourOf(0));
    blinkBackground(blinkColourOf(0), colourOf(0), 0);
}

void offlineGamePlayScene::automaticMoveOneToken(int turn, int dice) {
    if (!match_) return;
    stopAnimatingPlayer(turn);
    const ludo::rules::AutomaticMove automatic = match_->automaticMoveOneToken(turn, dice);
    // The roll may end without a move; the tests below then still decide who is next.
    if (automatic.move.moved) {
        setPlayerTokenPosition(automatic.move);
        checkForTokenWinPosition(automatic.move);
    }
    // checkForTokenWinPosition may have called stopGame. Without this return a turn would be
    // scheduled behind the winner panel.
    if (match_->isOver()) return;
    if (automatic.move.rollsAgainAfterAutomaticMove()) {
        after(kAutomaticRollAgainSeconds, [this, turn] { giveDiceBack(turn); });
        diceValue_ = 0;
        return;
    }
    // In a duel the computer follows 0.8 seconds after the marker here, where a tapped move uses
    // kRollSeconds.
    passDiceAfterMove(turn, dice, 0.8f);
}

// --- one human against one computer

void offlineGamePlayScene::playVirtualPlayer(float unused) {
    (void)unused;
    // This is reached from delayed steps, so the turn is checked again and a late call does
    // nothing once it is no longer the computer's.
    if (!match_ || match_->currentTurn() != 1) return;
    // The computer does not roll behind the quit dialog; closing it with NO lets it roll.
    if (paused_) {
        computerRollHeld_ = true;
        return;
    }
    Button* dice = stripDice_.get();
    if (!dice) return;
    setTouchable(dice, false);
    const int value = rollFor(1, Roller::DuelComputer);
    playSoundOnce("diceSound.mp3");
    // The value is settled before the animation starts, and the move is played from the callback
    // when the dice comes to rest.
    if (board_) board_->rollDice(dice, 1.0f, [this, value] { playVirtualPlayerMove(value); });
}

void offlineGamePlayScene::playVirtualPlayerMove(int dice) {
    if (!match_) return;
    if (Button* strip = stripDice_.get()) {
        strip->setVisible(true);
        loadDiceTexture(dice, strip);
    }
    // The quit dialog may have opened while the dice was rolling. The move is still played, and
    // only what follows it is held back.
    const ludo::rules::ComputerMove turn = match_->computerPlayerMove(1, dice, 0);
    if (turn.move.moved) {
        setPlayerTokenPosition(turn.move);
        checkForTokenWinPosition(turn.move);
    }
    if (match_->isOver()) return;
    if (turn.move.rollsAgainAfterComputerMove()) {
        if (paused_) {
            // Stored for NO to run. By then paused_ is false, so the roll is not held a second
            // time.
            heldContinuation_ = [this] {
                after(kRollSeconds, [this] {
                    blinkBackground(blinkColourOf(1), colourOf(1), 1);
                    playVirtualPlayer(0);
                });
            };
            return;
        }
        after(kComputerRollAgainSeconds, [this] {
            blinkBackground(blinkColourOf(1), colourOf(1), 1);
            playVirtualPlayer(0);
            if (Button* strip = stripDice_.get()) strip->setColor(colourOf(1));
        });
        return;
    }
    // Passing the turn is part of what can be held. Behind the dialog the turn therefore stays at
    // 1, and NO runs this continuation before it considers computerRollHeld_.
    auto handOver = [this] {
        match_->passTurnTo(0);
        after(kRollSeconds, [this] { handStripToHuman(); });
    };
    if (paused_) {
        heldContinuation_ = handOver;
        return;
    }
    handOver();
}

// --- one human against three computers

void offlineGamePlayScene::playVirtualPlayerWithThreeVirtualPlayer(int turn) {
    if (!match_) return;
    if (Button* dice = diceOf(turn)) dice->setVisible(false);
    if (match_->isOver()) return;
    // The match picks the next player, so a repeated roll or a skipped seat needs no test here. A
    // negative result ends the chain.
    const int current = match_->nextTurnInComputerChain(turn);
    if (current < 0) return;
    Button* dice = diceOf(current);
    if (!dice) return;
    stopBlinkingBackground(current);
    blinkBackground(blinkColourOf(current), colourOf(current), current);
    dice->setVisible(true);
    dice->setColor(colourOf(current));
    // Player 0 is the human: the chain stops and schedules nothing. It is taken up again from
    // passDiceAfterMove or passDiceAfterNothingMoved.
    if (current == 0) {
        setTouchable(dice, true);
        return;
    }
    setTouchable(dice, false);
    computerPlayer(current, dice);
    // The next link is timed from the start of the roll, not from the end of the move.
    // kComputerChainSeconds has to outlast the dice animation, or the turn would go on before this
    // player's move is played.
    after(kComputerChainSeconds, [this, current] { playVirtualPlayerWithThreeVirtualPlayer(current); });
}

void offlineGamePlayScene::computerPlayer(int turn, Button* dice) {
    if (!match_ || turn != match_->currentTurn() || !dice) return;
    const int value = rollFor(turn, Roller::TrioComputer);
    playSoundOnce("diceSound.mp3");
    // The button can go while the dice rolls, for example on a restart, so the callback checks it
    // before playing the move.
    engine::WeakRef<Button> button = dice;
    if (!board_) return;
    board_->rollDice(dice, kCornerDiceScale, [this, value, button, turn] {
        if (button) computerPlayerMove(value, button.get(), turn);
    });
}

void offlineGamePlayScene::computerPlayerMove(int dice, Button* diceButton, int turn) {
    if (!match_) return;
    diceButton->setVisible(true);
    loadDiceTexture(dice, diceButton);
    // Nothing is handed over after the move, because the timer set in the chain does that. If this
    // move ends the match, that timer hides the dice and stops.
    const ludo::rules::ComputerMove move = match_->computerPlayerMove(turn, dice, 0);
    if (move.move.moved) {
        setPlayerTokenPosition(move.move);
        checkForTokenWinPosition(move.move);
    }
}
