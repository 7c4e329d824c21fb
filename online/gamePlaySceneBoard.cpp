// The board under the match is the shared board view; this file turns the scene's moves into its calls.

#include <stdexcept>

#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "ludo/rules/Board.h"
#include "ludo/view/BoardLayout.h"
#include "ludo/view/SeatColours.h"
#include "online/gamePlayScene.h"

using engine::ui::Button;
using engine::ui::Layout;
using ludo::rules::Board;

namespace {

// The other device's moves hop slowly enough to be followed.
constexpr ludo::BoardTiming kOnlineTiming{0.1f, 2.0f / 23};

}  // namespace

void gamePlayScene::renderLudoScreen() {
    if (board_) return;
    board_ = ludo::BoardView::create(kOnlineTiming, [this](const std::string& file) { playSoundOnce(file); });
}

// The board is stretched over its picture as in the offline match, so the tokens stand on the squares
// the picture draws.
void gamePlayScene::renderMiddleLayout() {
    ludo::BoardView* board = board_.get();
    if (!board || board->parent()) return;
    ludo::BoardLayout layout;
    layout.origin = {0, 0.25f * visibleSize_.height};
    layout.size = {visibleSize_.width, 0.54f * visibleSize_.height};
    layout.screen = visibleSize_;
    addChild(board, 2);
    board->layOut(layout);
}

// The seats are dealt again from the room's list: a board that has seats makes way for a fresh one, which
// takes them in seat order.
void gamePlayScene::initializePlayerArray() {
    ludo::BoardView* board = board_.get();
    if (!board || board->seatCount() == 0) return;
    board->removeFromParent();
    board_.reset();
    renderLudoScreen();
    renderMiddleLayout();
}

void gamePlayScene::addSeatTokens(int seat, int colour) {
    ludo::BoardView* board = board_.get();
    if (!board || !Board::isColour(colour) || board->seatCount() != seat) return;
    board->addSeat(colour, [this](engine::Widget* w, engine::TouchPhase p) { btnTokenClicked(w, p); });
}

Button* gamePlayScene::tokenButton(int seat, int token) const {
    return board_ ? board_->tokenButton(seat, token) : nullptr;
}

Layout* gamePlayScene::seatPanel(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(_playerLayouts.size())) return nullptr;
    return _playerLayouts[static_cast<std::size_t>(seat)].get();
}

engine::TileMap* gamePlayScene::tileMap() const {
    return board_ ? board_->tileMap() : nullptr;
}

void gamePlayScene::setPlayerTokenPosition(const ludo::rules::MoveResult& move) {
    ludo::BoardView* board = board_.get();
    if (!board) return;
    board->moveToken(move, [this, move] {
        if (move.reachedHome) playSoundOnce("winSound.mp3");
        if (move.safeSquare) playSoundOnce("safePosition.mp3");
    });
}

void gamePlayScene::animatePlayer(Button* token) {
    ludo::BoardView::pulse(token);
}

void gamePlayScene::stopAnimatingPlayer(int seat) {
    if (ludo::BoardView* board = board_.get()) board->stopPulsing(seat);
    for (int token = 0; token < Board::kTokenCount; ++token)
        if (Button* button = tokenButton(seat, token)) button->setTouchEnabled(false);
}

void gamePlayScene::animateDice(Button* dice, int value) {
    ludo::BoardView* board = board_.get();
    if (!dice || !board) return;
    board->rollDice(dice, 1.0f, [this, value] { loadDiceTexture(value, diceButton_.get()); });
}

void gamePlayScene::loadDiceTexture(int value, Button* dice) {
    if (dice) ludo::BoardView::showDiceFace(dice, value);
}

engine::Color3B gamePlayScene::colourOf(int seat) const {
    const int colour = seatColour(seat);
    if (!Board::isColour(colour)) return {255, 255, 255};
    return ludo::SeatColours::tint(colour);
}

void gamePlayScene::setPositions(const std::vector<std::array<int, 4>>& positions) {
    if (!session_.match()) return;
    try {
        session_.setMatch(ludo::rules::LudoMatch::fromPositions(session_.seatColours(), positions));
    } catch (const std::invalid_argument& error) {
        engine::log("online match: that position does not fit: %s", error.what());
        return;
    }
    ludo::BoardView* board = board_.get();
    if (!board) return;
    const ludo::rules::LudoMatch& match = *session_.match();
    for (int seat = 0; seat < match.playerCount(); ++seat)
        for (int token = 0; token < Board::kTokenCount; ++token) {
            const auto& record = match.token(seat, token);
            board->placeToken(seat, token, record.tile, record.inYard());
        }
}
