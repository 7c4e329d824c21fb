// The board under the match: the tile map on the board picture, the token buttons, their hops, the dice.

#include <stdexcept>

#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TileMap.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ludo/rules/Board.h"
#include "ludo/rules/TokenName.h"
#include "ludo/view/BoardView.h"
#include "ludo/view/SeatColours.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using ludo::rules::Board;

namespace {

constexpr const char* kTileMapFile = "NewTileMap_64.tmx";
constexpr const char* kTileLayerName = "Tile Layer 1";
constexpr const char* kBoardPicture = "borad-2.png";
constexpr float kHopSeconds = 0.1f;
constexpr float kHopHeight = 10;

}  // namespace

void gamePlayScene::renderLudoScreen() {
    if (tileMap_) return;
    engine::TileMap* map = engine::TileMap::create(kTileMapFile);
    if (!map) {
        engine::log("online match: the board map %s cannot be read", kTileMapFile);
        return;
    }
    tileMap_ = map;
    tileLayer_ = map->layerNamed(kTileLayerName);
}

void gamePlayScene::renderMiddleLayout() {
    if (boardPanel_) return;
    const Size size = visibleSize_;
    Layout* panel = Layout::create();
    panel->setContentSize({size.width, 0.54f * size.height});
    panel->setPosition(0, 0.25f * size.height);
    addChild(panel, 2);
    boardPanel_ = panel;
    const Size ps = panel->contentSize();
    const Vec2 centre{0.5f * ps.width, 0.5f * ps.height};
    engine::Sprite* picture = builder_->addSpriteInLayout(kBoardPicture, centre, panel, 2);
    picture->setAnchorPoint({0.5f, 0.5f});
    engine::TileMap* map = tileMap_.get();
    if (!map) return;
    map->setAnchorPoint({0.5f, 0.5f});
    map->setPosition(centre);
    panel->addChild(map, 3);
    const Size pictureSize = picture->contentSize();
    const Size mapSize = map->contentSize();
    if (pictureSize.width > 0) picture->setScaleY(ps.height / pictureSize.width);
    if (mapSize.height > 0) map->setScaleY(pictureSize.height * 0.954f / mapSize.height);
}

void gamePlayScene::initializePlayerArray() {
    tokenButtons_.clear();
}

Vec2 gamePlayScene::restingPoint(ludo::rules::Tile tile, engine::Vec2 offset) const {
    engine::TileMap* map = tileMap_.get();
    if (!map) return {};
    const Size tileSize = map->tileSize();
    const Vec2 corner = map->positionAt(tile.column, tile.row);
    return {corner.x + offset.x * tileSize.width, corner.y + offset.y * tileSize.height};
}

void gamePlayScene::addSeatTokens(int seat, int colour) {
    engine::TileMap* map = tileMap_.get();
    if (!map || !Board::isColour(colour)) return;
    if (static_cast<int>(tokenButtons_.size()) <= seat)
        tokenButtons_.resize(static_cast<std::size_t>(seat) + 1);
    for (int token = 0; token < Board::kTokenCount; ++token) {
        Button* button = Button::create(ludo::SeatColours::tokenPicture(colour));
        button->setPosition(restingPoint(Board::yardTile(colour, token), ludo::BoardView::kYardOffset));
        button->setTag(token);
        button->setName(ludo::rules::TokenName{colour, token, seat}.text());
        button->setTouchEnabled(false);
        button->setTouchCallback([this](engine::Widget* w, engine::TouchPhase p) { btnTokenClicked(w, p); });
        map->addChild(button, 1);
        tokenButtons_[static_cast<std::size_t>(seat)][static_cast<std::size_t>(token)] = button;
    }
}

Button* gamePlayScene::tokenButton(int seat, int token) const {
    if (seat < 0 || seat >= static_cast<int>(tokenButtons_.size()) || !Board::isTokenIndex(token))
        return nullptr;
    return tokenButtons_[static_cast<std::size_t>(seat)][static_cast<std::size_t>(token)].get();
}

Layout* gamePlayScene::seatPanel(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(_playerLayouts.size())) return nullptr;
    return _playerLayouts[static_cast<std::size_t>(seat)].get();
}

void gamePlayScene::placeTokenAt(int seat, int token, ludo::rules::Tile tile, engine::Vec2 offset) {
    if (Button* button = tokenButton(seat, token)) button->setPosition(restingPoint(tile, offset));
}

void gamePlayScene::setPlayerTokenPosition(const ludo::rules::MoveResult& move, bool animate) {
    Button* button = tokenButton(move.player, move.token);
    if (!button) return;
    std::vector<engine::ActionPtr> hops;
    for (const ludo::rules::Tile tile : Board::hopTiles(move.colour, move.from, move.to)) {
        const Vec2 at = restingPoint(tile, ludo::BoardView::kPathOffset);
        if (animate) {
            hops.push_back(actions::jumpTo(kHopSeconds, at, kHopHeight, 1));
            hops.push_back(actions::call([this] { playSoundOnce("moveSound.mp3"); }));
        } else {
            button->setPosition(at);
        }
    }
    if (move.captured) {
        const ludo::rules::CapturedToken captured = *move.captured;
        hops.push_back(actions::call([this, captured] {
            Button* prey = tokenButton(captured.player, captured.token);
            if (!prey) return;
            const Vec2 yard =
                restingPoint(Board::yardTile(captured.colour, captured.token), ludo::BoardView::kYardOffset);
            prey->runAction(actions::sequence(actions::jumpTo(0.8f, yard, kHopHeight, 1),
                                              actions::call([this] { playSoundOnce("killSound.mp3"); })));
        }));
    }
    if (move.reachedHome) hops.push_back(actions::call([this] { playSoundOnce("winSound.mp3"); }));
    if (move.safeSquare) hops.push_back(actions::call([this] { playSoundOnce("safePosition.mp3"); }));
    if (!hops.empty()) button->runAction(actions::sequence(std::move(hops)));
}

void gamePlayScene::animatePlayer(Button* token) {
    if (!token) return;
    auto pulse =
        actions::repeatForever(actions::sequence(actions::scaleTo(0.3f, 1.2f), actions::scaleTo(0.3f, 1.0f)));
    pulse->setTag(kPulseActionTag);
    token->runAction(std::move(pulse));
}

void gamePlayScene::stopAnimatingPlayer(int seat) {
    for (int token = 0; token < Board::kTokenCount; ++token) {
        Button* button = tokenButton(seat, token);
        if (!button) continue;
        button->stopAllActionsByTag(kPulseActionTag);
        button->setScale(1.0f);
        button->setTouchEnabled(false);
    }
}

void gamePlayScene::animateDice(Button* dice) {
    if (!dice) return;
    dice->runAction(actions::sequence(actions::rotateBy(0.3f, 360), actions::rotateTo(0, 0)));
}

void gamePlayScene::loadDiceTexture(int value, Button* dice) {
    if (!dice || value < 1 || value > 6) return;
    dice->loadTextureNormal("dice" + std::to_string(value) + ".png");
}

engine::Color3B gamePlayScene::colourOf(int seat) const {
    const int colour = seatColour(seat);
    if (!Board::isColour(colour)) return {255, 255, 255};
    return ludo::SeatColours::tint(colour);
}

void gamePlayScene::setPositions(const std::vector<std::array<int, 4>>& positions) {
    if (!match_) return;
    try {
        match_ = ludo::rules::LudoMatch::fromPositions(seatColours_, positions);
    } catch (const std::invalid_argument& error) {
        engine::log("online match: that position does not fit: %s", error.what());
        return;
    }
    for (int seat = 0; seat < match_->playerCount(); ++seat)
        for (int token = 0; token < Board::kTokenCount; ++token) {
            const auto& record = match_->token(seat, token);
            placeTokenAt(seat, token, record.tile,
                         record.inYard() ? ludo::BoardView::kYardOffset : ludo::BoardView::kPathOffset);
        }
}
