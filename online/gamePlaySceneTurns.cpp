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
#include "net/ResultCode.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
namespace keys = app::keys;
using ludo::rules::MoveResult;
using ludo::rules::MoveText;
using ludo::rules::RollPlan;

namespace {

constexpr float kRelayedMoveSeconds = 0.95f;
constexpr float kAutomaticMoveSeconds = 1.0f;

}  // namespace

// --- rolling and moving on this device

int gamePlayScene::rollFor(int seat) {
    const int natural = engine::Random::shared().between(1, 6);
    if (!match_ || !match_->isPlayer(seat)) return natural;
    const ludo::rules::Draw draw = [](int lo, int hi) { return engine::Random::shared().between(lo, hi); };
    return match_->roll(seat, natural, ludo::rules::Roller::Human, draw).value;
}

void gamePlayScene::diceClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !match_ || session_.isOver()) return;
    Button* dice = diceButton_.get();
    if (!dice || sender != dice) return;
    resetArrow();
    const int seat = dice->tag();
    const int value = rollFor(seat);
    diceValue_ = value;
    auto roll =
        actions::sequence(actions::call([this, dice, value] { animateDice(dice, value); }),
                          actions::call([this] { playSoundOnce("diceSound.mp3"); }), actions::delay(1.0f));
    roll->setTag(kDiceActionTag);
    dice->runAction(std::move(roll));
    if (localTurn_ != seat && localTurn_ != session_.ownSeat()) return;
    dice->setTouchEnabled(false);
    if (localTurn_ != session_.ownSeat()) return;
    const RollPlan plan = match_->planRoll(localTurn_, value);
    switch (plan.kind) {
        case RollPlan::Kind::AutomaticMove: {
            engine::logDebug("player_timer : %f.....inside diceClicked", static_cast<double>(player_timer));
            const int turn = localTurn_;
            after(kAutomaticMoveSeconds, [this, turn, value] { automaticMoveOneToken(turn, value); });
            return;
        }
        case RollPlan::Kind::ChooseToken:
            for (int token : plan.highlighted) {
                Button* button = tokenButton(localTurn_, token);
                if (!button) continue;
                animatePlayer(button);
                button->setTouchEnabled(true);
            }
            return;
        case RollPlan::Kind::PassDice:
            loadDiceTexture(value, dice);
            if (clientConnected())
                sendMoveWithoutToken(value);
            else
                renderAlertLayout(kConnectionFailed);
            return;
    }
}

void gamePlayScene::btnTokenClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender || !match_ || session_.isOver()) return;
    const auto name = ludo::rules::TokenName::parse(sender->name());
    if (!name || name->token != sender->tag()) return;
    const int seat = name->player;
    if (localTurn_ != seat || !match_->isPlayer(seat)) return;
    stopAnimatingPlayer(seat);
    const MoveResult move = match_->moveToken(seat, name->token, diceValue_);
    diceValue_ = 0;
    if (!move.moved) return;
    setPlayerTokenPosition(move);
    sendTokenMove(move, seat);
    checkForTokenWinPosition(move, seat);
}

// A token that would pass home is reported only when nothing else could move: a second move for the
// same turn would be refused by the server after the first had already handed the turn on.
void gamePlayScene::automaticMoveOneToken(int seat, int dice) {
    if (!match_ || session_.isOver()) return;
    stopAnimatingPlayer(seat);
    const ludo::rules::AutomaticMove automatic = match_->automaticMoveOneToken(seat, dice);
    if (automatic.move.moved) {
        setPlayerTokenPosition(automatic.move);
        sendTokenMove(automatic.move, seat);
        checkForTokenWinPosition(automatic.move, seat);
        return;
    }
    if (clientConnected())
        sendMoveWithoutToken(dice);
    else
        renderAlertLayout(kConnectionFailed);
}

void gamePlayScene::sendTokenMove(const MoveResult& move, int seat) {
    if (currentTurn_ < 0 || currentTurn_ >= static_cast<int>(session_.roomPlayers().size())) return;
    sendData(seatColour(seat), move.dice, currentTurn_, move.to, move.tile.column, move.tile.row, move.token,
             seat, session_.roomPlayers()[currentTurn_].id);
}

void gamePlayScene::sendMoveWithoutToken(int dice) {
    if (currentTurn_ < 0 || currentTurn_ >= static_cast<int>(session_.roomPlayers().size())) return;
    const Player_C& mover = session_.roomPlayers()[currentTurn_];
    sendData(mover.colour, dice, currentTurn_, -1, 0, 0, MoveText::kNoToken, currentTurn_, mover.id);
}

void gamePlayScene::sendData(int typeToken, int diceValue, int turn, int destTokenIndex, int coordX,
                             int coordY, int curTokenIndex, int playerIndex, std::string moverId) {
    MoveText move;
    move.typeToken = typeToken;
    move.diceValue = diceValue;
    move.curPlayerTurnIndex = turn;
    move.destTokenIndex = destTokenIndex;
    move.destTokenCoordX = coordX;
    move.destTokenCoordY = coordY;
    move.curTokenIndex = curTokenIndex;
    move.playerIndex = playerIndex;
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client || client->connectionState != Pawnloom::StateConnected) {
        renderAlertLayout(kSendFailed);
        return;
    }
    const std::string name = localTurn_ >= 0 && localTurn_ < static_cast<int>(session_.roomPlayers().size())
                                 ? session_.roomPlayers()[localTurn_].name
                                 : "";
    client->sendMove(move.text(), session_.currentRoom().roomId, moverId, name);
}

// --- relayed moves

// A move is taken only from this room and from a player seated in it, and a token move only for the
// sender's own seat and colour; the player's own moves and the computer's come back with this device's id.
bool gamePlayScene::acceptMove(const Pawnloom::move_struct& move, const MoveText& text) const {
    if (move.roomId != session_.currentRoom().roomId) return false;
    const int seats = static_cast<int>(session_.roomPlayers().size());
    if (move.nextTurnIndex < 0 || move.nextTurnIndex >= seats) return false;
    if (text.curPlayerTurnIndex >= seats || text.playerIndex >= seats) return false;
    if (move.sender == session_.ownPlayer().id) return true;
    const auto seat = std::find_if(session_.roomPlayers().begin(), session_.roomPlayers().end(),
                                   [&](const Player_C& player) { return player.id == move.sender; });
    if (seat == session_.roomPlayers().end()) return false;
    const int senderSeat = static_cast<int>(seat - session_.roomPlayers().begin());
    // The other device's watchdog moves the turn on for a seat gone quiet; a token moves only for its own.
    if (text.gameOver || !text.hasToken()) return true;
    return text.playerIndex == senderSeat && text.typeToken == seat->colour;
}

void gamePlayScene::onMoveCompleted(Pawnloom::move_struct move) {
    const auto text =
        MoveText::parse(move.moveData, std::max(2, static_cast<int>(session_.roomPlayers().size())));
    if (!text || !acceptMove(move, *text)) {
        engine::log("online match: move refused from %s: %s", move.sender.c_str(), move.moveData.c_str());
        return;
    }
    if (session_.isOver()) {
        // The winner is already on the screen; the server's last word still takes the seats out.
        if (text->gameOver) endOnGameOver(*text);
        return;
    }
    lastMoveTime_ = engine::Stage::current().time();
    if (move.sender != session_.ownPlayer().id && !text->timedOut() && !session_.computerSeatPresent()) {
        Button* dice = diceButton_.get();
        const int value = text->diceValue;
        playSoundOnce("diceSound.mp3");
        animateDice(dice, value);
        if (text->hasToken()) {
            const int dest = text->destTokenIndex;
            const int seat = text->playerIndex;
            const int token = text->curTokenIndex;
            after(kRelayedMoveSeconds, [this, dest, value, seat, token] {
                updatePlayerPositionOnBoard(dest, value, seat, token);
            });
        }
    }
    if (text->gameOver) {
        endOnGameOver(*text);
        return;
    }
    if (currentTurn_ >= 0 && currentTurn_ < static_cast<int>(move.emptyTurn.size()) &&
        currentTurn_ < static_cast<int>(emptyTurns_.size()) &&
        move.emptyTurn[currentTurn_] > emptyTurns_[currentTurn_])
        updateEmptyTurnLayout(currentTurn_, move.emptyTurn[currentTurn_]);
    for (std::size_t seat = 0; seat < emptyTurns_.size() && seat < move.emptyTurn.size(); ++seat)
        emptyTurns_[seat] = move.emptyTurn[seat];
    if (move.nextTurnIndex != currentTurn_) {
        sixRun_ = 0;
        if (match_ && match_->isPlayer(move.nextTurnIndex)) match_->passTurnTo(move.nextTurnIndex);
    }
    currentTurn_ = move.nextTurnIndex;
    if (session_.hasStarted()) {
        localTurn_ = move.nextTurnIndex;
        if (diceButton_) diceButton_->setTag(move.nextTurnIndex);
        movetonextturnwithindex(move.nextTurnIndex, text->destTokenIndex, text->diceValue);
    }
}

void gamePlayScene::updatePlayerPositionOnBoard(int dest, int /*dice*/, int seat, int tokenIndex) {
    if (!match_ || !match_->isPlayer(seat)) return;
    const MoveResult move = match_->applyRelayedMove(seat, tokenIndex, dest);
    if (!move.moved) {
        engine::log("online match: relayed move of seat %d token %d to %d does not fit the board", seat,
                    tokenIndex, dest);
        return;
    }
    setPlayerTokenPosition(move);
}

void gamePlayScene::movetonextturnwithindex(int nextTurn, int dest, int dice) {
    // The rings are made when the match starts; a move that beats this device's first turn still hands on.
    if (!session_.hasStarted() || session_.isOver()) return;
    ++handOvers_;
    engine::logDebug("Turn Index %d", nextTurn);
    currentTurn_ = nextTurn;
    const double now = engine::Stage::current().time();
    engine::logDebug("seconds since the last move: %.1f", now - lastMoveTime_);
    lastMoveTime_ = now;
    // A timer scheduled again keeps the time it has run; the watchdog starts its 40 s afresh.
    unschedule("checkLastMoveDataTime");
    schedule(
        "checkLastMoveDataTime", [this](float dt) { checkLastMoveDataTime(dt); }, kTurnWatchdogSeconds);
    const float wait = dest == 0 ? 0.15f : dice < 3 ? 1.4f : dice < 5 ? 2.0f : 2.9f;
    auto handOver = actions::sequence(actions::delay(wait), actions::call([this] {
                                          if (session_.isOver()) return;
                                          if (currentTurn_ == session_.ownSeat() &&
                                              storage.getBoolForKey(keys::vibration) &&
                                              engine::Services::installed().device)
                                              engine::Services::device().vibrate(0.5);
                                          if (localTurn_ == session_.ownSeat()) {
                                              if (diceButton_) diceButton_->setTouchEnabled(true);
                                              if (turnArrow_) turnArrow_->setColor(colourOf(localTurn_));
                                              moveArrow(turnArrow_.get());
                                          }
                                          if (diceButton_) diceButton_->setColor(colourOf(localTurn_));
                                          putTurnIndicatorProgressContainer(currentTurn_, true);
                                      }));
    handOver->setTag(kHandOverActionTag);
    runAction(std::move(handOver));
    if (engine::ProgressTimer* ring = progressTimer_.get()) {
        ring->setPercentage(0);
        ring->setVisible(false);
    }
    unschedule("runProgress");
    player_timer = 100;
}

void gamePlayScene::moveArrow(engine::Sprite* arrow) {
    if (!arrow) return;
    const engine::Vec2 at = arrow->position();
    arrow->setVisible(true);
    arrow->stopAllActions();
    arrow->runAction(actions::repeatForever(actions::sequence(actions::moveTo(0.5f, {at.x, at.y - 10}),
                                                              actions::moveTo(0.5f, {at.x, at.y + 10}))));
}

void gamePlayScene::onSendMoveDone(int result) {
    if (result == Pawnloom::ResultConnectionError) engine::log("CONNECTION ERROR.....onSendMoveDone");
}

// --- the turn clock

void gamePlayScene::resetArrow() {
    engine::Sprite* arrow = turnArrow_.get();
    if (!arrow) return;
    arrow->stopAllActions();
    arrow->setVisible(false);
    if (diceButton_ && diceBar_)
        arrow->setPosition(diceButton_->position().x,
                           diceBar_->position().y + diceBar_->contentSize().height + 40);
}

void gamePlayScene::runProgress(float) {
    if (clockPause_ != 0) return;
    player_timer -= 0.5f;
    if (player_timer < 3) {
        if (diceButton_) diceButton_->setTouchEnabled(false);
        stopAnimatingPlayer(currentTurn_);
        resetArrow();
    }
    if (player_timer < 0) {
        if (player_timer == -1 && currentTurn_ == session_.ownSeat()) {
            resetArrow();
            stopAnimatingPlayer(currentTurn_);
            if (clientConnected())
                sendMoveWithoutToken(MoveText::kTimedOutDice);
            else
                renderAlertLayout(kConnectionFailed);
        }
    } else if (currentTurn_ == session_.computerSeat() && player_timer == 90 &&
               session_.computerSeatPresent()) {
        resetArrow();
        takeVirtualPlayerTurn();
    }
    if (engine::ProgressTimer* ring = progressTimer_.get()) ring->setPercentage(std::max(0.0f, player_timer));
}

void gamePlayScene::updateEmptyTurnLayout(int seat, int count) {
    if (seat == session_.ownSeat()) {
        renderToastLayout("YOU HAVE SKIPPED THE TURN!!");
    } else {
        renderToastLayout("OPPONENT HAS \n SKIPPED THE TURN!!");
        if (MatchToast* toast = toastBar_.get()) toast->setContentSize({visibleSize_.width * 0.5f, 40});
    }
    if (currentTurn_ < 0 || currentTurn_ >= static_cast<int>(_playerLayouts.size())) return;
    Layout* panel = _playerLayouts[currentTurn_].get();
    engine::Node* star = panel ? panel->childByTag(kFirstStarTag - 1 + count) : nullptr;
    if (!star) return;
    star->setColor({255, 0, 0});
    star->runAction(actions::sequence(actions::scaleTo(0.5f, 2.0f), actions::scaleTo(0.5f, 1.0f)));
}

void gamePlayScene::checkLastMoveDataTime(float) {
    if (session_.isOver()) return;
    const double elapsed = engine::Stage::current().time() - lastMoveTime_;
    if (elapsed >= session_.turnTime() * 0.5) {
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
            if (session_.ownSeat() < static_cast<int>(session_.roomPlayers().size()))
                client->updateLastTimeInPlayer(session_.ownPlayer().id,
                                               session_.roomPlayers()[session_.ownSeat()].id,
                                               session_.currentRoom().roomId);
        if (!childByTag(kWaitingOverlayTag)) LoadActivityIndicator();
    }
    if (elapsed >= 22) {
        removeActivityIndicator();
        sendMoveWithoutToken(diceValue_);
        engine::log("server timeout");
    }
}

// --- the end of the turn flow

void gamePlayScene::stopTurnFlow() {
    unschedule("runProgress");
    unschedule("checkLastMoveDataTime");
    stopAllActionsByTag(kHandOverActionTag);
    if (engine::ProgressTimer* ring = progressTimer_.get()) ring->setVisible(false);
    if (diceButton_) diceButton_->setTouchEnabled(false);
    for (int seat = 0; seat < static_cast<int>(session_.roomPlayers().size()); ++seat)
        stopAnimatingPlayer(seat);
    resetArrow();
    removeActivityIndicator();
}
