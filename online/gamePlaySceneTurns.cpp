// One turn on this device, the move text both ways, the hand-over, the turn clock and the watchdog.

#include <algorithm>
#include <ctime>

#include "app/SettingsCatalogue.h"
#include "engine/core/Actions.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ludo/rules/TokenName.h"
#include "net/Client.h"
#include "net/wire/ResultCode.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
namespace keys = app::keys;
using ludo::rules::MoveResult;
using ludo::rules::MoveText;
using ludo::rules::RollPlan;

// --- rolling and moving on this device

void gamePlayScene::diceClicked(engine::Widget* sender, engine::TouchPhase phase) {
    // Only the release of the touch counts, so one tap rolls once. Without a match, or after its
    // end, the tap is ignored.
    if (phase != engine::TouchPhase::Ended || !session_.match() || session_.isOver()) return;
    Button* dice = diceButton_.get();
    if (!dice || sender != dice) return;
    resetArrow();
    // The dice carries the seat it rolls for in its tag, which View::giveDiceTo sets.
    const int seat = dice->tag();
    // The value is drawn once, before the animation, and the same number goes to the session, the
    // dice face and playRoll, so what is shown is what is played.
    const int value = session_.rollFor(seat);
    session_.setDiceValue(value);
    // This action only shows the roll. playRoll below does not wait for it.
    auto roll =
        actions::sequence(actions::call([this, dice, value] { animateDice(dice, value); }),
                          actions::call([this] { playSoundOnce("diceSound.mp3"); }), actions::delay(1.0f));
    roll->setTag(kDiceActionTag);
    dice->runAction(std::move(roll));
    // The roll counts only if the local turn belongs to the dice's seat or to this device's own
    // seat. With local turn 1, dice seat 0 and own seat 0 it ends here, shown but not played.
    if (session_.localTurn() != seat && session_.localTurn() != session_.ownSeat()) return;
    // The dice is locked before the roll is played, so a second tap cannot roll again until a
    // later step of the turn flow unlocks it.
    dice->setTouchEnabled(false);
    session_.playRoll(value);
}

void gamePlayScene::btnTokenClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    const auto name = ludo::rules::TokenName::parse(sender->name());
    // The button says which token it is twice, in its name and in its tag. If the name does not
    // parse or the two disagree, the tap is dropped before it reaches the session.
    if (!name || name->token != sender->tag()) return;
    session_.tokenTapped(name->player, name->token);
}

void gamePlayScene::automaticMoveOneToken(int seat, int dice) {
    session_.automaticMoveOneToken(seat, dice);
}

// Takes the move apart in the order the session expects: dice, target index, column, row, token,
// seat. All are plain numbers, so a swapped pair would still compile.
void gamePlayScene::sendTokenMove(const MoveResult& move, int seat) {
    session_.sendTokenMove(move.dice, move.to, move.tile.column, move.tile.row, move.token, seat);
}

void gamePlayScene::sendMoveWithoutToken(int dice) {
    session_.sendMoveWithoutToken(dice);
}

void gamePlayScene::sendData(int typeToken, int diceValue, int turn, int destTokenIndex, int coordX,
                             int coordY, int curTokenIndex, int playerIndex, std::string moverId) {
    // The fields are filled by name because the eight numbers arrive as bare ints. turn goes to
    // curPlayerTurnIndex and playerIndex stays a separate field, so the two must not be mixed up.
    MoveText move;
    move.typeToken = typeToken;
    move.diceValue = diceValue;
    move.curPlayerTurnIndex = turn;
    move.destTokenIndex = destTokenIndex;
    move.destTokenCoordX = coordX;
    move.destTokenCoordY = coordY;
    move.curTokenIndex = curTokenIndex;
    move.playerIndex = playerIndex;
    session_.sendData(move, moverId);
}

// --- relayed moves

void gamePlayScene::onMoveCompleted(Pawnloom::move_struct move) {
    // The move is stamped with the stage time. checkLastMoveDataTime passes the same clock, so the
    // session can compare the two.
    session_.onMoveCompleted(move, engine::Stage::current().time());
}

void gamePlayScene::updatePlayerPositionOnBoard(int dest, int dice, int seat, int tokenIndex) {
    session_.updatePlayerPositionOnBoard(dest, dice, seat, tokenIndex);
}

void gamePlayScene::movetonextturnwithindex(int nextTurn, int dest, int dice) {
    session_.movetonextturnwithindex(nextTurn, dest, dice, engine::Stage::current().time());
}

// The seat on turn gets its dice, its arrow and its ring once the board has shown the move.
void gamePlayScene::handOver(float wait) {
    // Everything inside the step is read when the wait is over, not when handOver is called, so it
    // follows the turn as it stands then.
    auto step =
        actions::sequence(actions::delay(wait), actions::call([this] {
                              // The match can end during the wait, and then nobody may get the
                              // dice or a running clock.
                              if (session_.isOver()) return;
                              // The two values drive different things: the vibration and the ring
                              // follow the current turn, the arrow and the dice colour the local
                              // one.
                              const int turn = session_.currentTurn();
                              const int local = session_.localTurn();
                              if (turn == session_.ownSeat() && storage.getBoolForKey(keys::vibration) &&
                                  engine::Services::installed().device)
                                  engine::Services::device().vibrate(0.5);
                              if (local == session_.ownSeat()) {
                                  if (diceButton_) diceButton_->setTouchEnabled(true);
                                  if (turnArrow_) turnArrow_->setColor(colourOf(local));
                                  moveArrow(turnArrow_.get());
                              }
                              if (diceButton_) diceButton_->setColor(colourOf(local));
                              putTurnIndicatorProgressContainer(turn, true);
                          }));
    // stopTurnFlow cancels a waiting hand-over by this tag.
    step->setTag(kHandOverActionTag);
    runAction(std::move(step));
}

void gamePlayScene::moveArrow(engine::Sprite* arrow) {
    if (!arrow) return;
    // The swing uses fixed targets taken from the position at this moment: an arrow at 100 moves
    // between 90 and 110. resetArrow puts it back on its base, so starting from there keeps the
    // swing in place.
    const engine::Vec2 at = arrow->position();
    arrow->setVisible(true);
    // An earlier swing has to stop first, or two endless actions would both move the arrow.
    arrow->stopAllActions();
    arrow->runAction(actions::repeatForever(actions::sequence(actions::moveTo(0.5f, {at.x, at.y - 10}),
                                                              actions::moveTo(0.5f, {at.x, at.y + 10}))));
}

void gamePlayScene::onSendMoveDone(int result) {
    // Only a connection error leaves a trace. Nothing is sent again from here, and other results
    // pass silently.
    if (result == Pawnloom::ResultConnectionError) engine::log("CONNECTION ERROR.....onSendMoveDone");
}

// --- the turn clock

void gamePlayScene::resetArrow() {
    engine::Sprite* arrow = turnArrow_.get();
    if (!arrow) return;
    // The swing is stopped before the arrow is placed, otherwise its next step would move it away
    // again.
    arrow->stopAllActions();
    arrow->setVisible(false);
    // The arrow rests above the dice, 40 over the top of the bar: a bar at 20 with a height of 100
    // puts it at 160.
    if (diceButton_ && diceBar_)
        arrow->setPosition(diceButton_->position().x,
                           diceBar_->position().y + diceBar_->contentSize().height + 40);
}

// The elapsed time is dropped, so the session learns that a tick has come but not how long it
// took. The pace is the interval given to startTimer.
void gamePlayScene::runProgress(float) {
    session_.runProgress();
}

void gamePlayScene::updateEmptyTurnLayout(int seat, int count) {
    if (seat == session_.ownSeat()) {
        renderToastLayout("YOU HAVE SKIPPED THE TURN!!");
    } else {
        renderToastLayout("OPPONENT HAS \n SKIPPED THE TURN!!");
        if (MatchToast* toast = toastBar_.get()) toast->setContentSize({visibleSize_.width * 0.5f, 40});
    }
    // The current turn is used as an index below, so a value outside the panels leaves only the
    // toast.
    if (session_.currentTurn() < 0 || session_.currentTurn() >= static_cast<int>(_playerLayouts.size()))
        return;
    Layout* panel = _playerLayouts[session_.currentTurn()].get();
    // Stars are numbered from one: count 1 is kFirstStarTag itself and count 3 is kFirstStarTag +
    // 2. A count without a star changes nothing on the panel.
    engine::Node* star = panel ? panel->childByTag(kFirstStarTag - 1 + count) : nullptr;
    if (!star) return;
    star->setColor({255, 0, 0});
    star->runAction(actions::sequence(actions::scaleTo(0.5f, 2.0f), actions::scaleTo(0.5f, 1.0f)));
}

void gamePlayScene::checkLastMoveDataTime(float) {
    session_.checkLastMoveDataTime(engine::Stage::current().time());
}

// --- the end of the turn flow

void gamePlayScene::stopTurnFlow() {
    // Both timers and the waiting hand-over go first, since each of them could set the turn going
    // again after the dice is locked and the ring hidden.
    view_->stopTimer(SessionView::Timer::TurnClock);
    view_->stopTimer(SessionView::Timer::Watchdog);
    stopAllActionsByTag(kHandOverActionTag);
    if (engine::ProgressTimer* ring = progressTimer_.get()) ring->setVisible(false);
    if (diceButton_) diceButton_->setTouchEnabled(false);
    // Every seat of the room is stopped, not just the one on turn, so no token is left animated.
    for (int seat = 0; seat < static_cast<int>(session_.roomPlayers().size()); ++seat)
        stopAnimatingPlayer(seat);
    resetArrow();
    removeActivityIndicator();
}
