// The scene's side of the winner panel: the rows from the ranking, the pot and the leaderboard for a win,
// and what Back and Share mean for the session.

#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileMap.h"
#include "engine/services/Log.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "ludo/rules/Board.h"
#include "ludo/view/BoardView.h"
#include "online/WinnerPanel.h"
#include "online/gamePlayScene.h"

namespace keys = app::keys;

// Builds the winner panel once; a second call returns at the guard. The session reaches it through
// stopGame, after the ranking has been set, so the rows come out winner first.
void gamePlayScene::renderWinnerLayout(engine::Size size, engine::Vec2 origin) {
    if (winnerPanel_) return;
    if (backButton_) backButton_->setTouchEnabled(false);
    if (diceButton_) diceButton_->setTouchEnabled(false);
    // Held before the panel exists, so a disconnection that reports from here on finds the result
    // on show and does not take the scene to the menu.
    session_.holdResult();

    WinnerPanel::Match result;
    // A ranking names seats; one that no seat answers to is left out rather than read past the room.
    for (int seat : session_.ranking()) {
        if (seat < 0 || seat >= static_cast<int>(session_.roomPlayers().size())) {
            engine::log("online match: the ranking names seat %d of a room of %zu", seat,
                        session_.roomPlayers().size());
            continue;
        }
        const Player_C& player = session_.roomPlayers()[static_cast<std::size_t>(seat)];
        result.finishingOrder.push_back({player.id, player.name, player.picture, seatColour(seat)});
    }
    result.ownId = session_.ownPlayer().id;
    result.winnerReason = storage.getValueForKey(keys::PLAYER_WINNER_REASON);
    // The board is looked up when the badge is placed, not when the callback is made, so a board
    // or map that is missing by then means no badge.
    result.placeBadge = [this](int colour, const std::string& picture) {
        ludo::BoardView* board = board_.get();
        engine::TileMap* map = board ? board->tileMap() : nullptr;
        if (!map) return;
        engine::Sprite* badge = engine::Sprite::create(picture);
        badge->setScale(0.5f);
        badge->setPosition(
            board->restingPoint(ludo::rules::Board::badgeSquare(colour), ludo::BoardView::kBadgeOffset));
        map->addChild(badge, 1);
    };
    result.onBack = [this] { session_.leaveResult(); };
    // Sharing signs the player out but keeps the panel, so the dice button is switched off again
    // in case it came back.
    result.onShare = [this] {
        session_.shareResult();
        if (diceButton_) diceButton_->setTouchEnabled(false);
    };
    WinnerPanel* panel = WinnerPanel::renderWinnerLayout(this, size, origin, std::move(result));
    winnerPanel_ = panel;
    // The pot and the leaderboard are for a win; a loser's panel stops here.
    if (!panel->playerWon()) return;
    creditPot();
    engine::logDebug("collectChips : %d", session_.pot());
    submitWinToLeaderboard();
}

// The score is the stored chip total, read at the time of the call, which for a win is after
// creditPot has run.
void gamePlayScene::submitWinToLeaderboard() {
    kits::GamesServicesKit& games = kits::Kits::gamesServices();
    if (!games.isSignedIn()) games.signIn();
    games.submitScore(app::kitnames::kOnlineLeaderboard, storage.getIntegerForKey(keys::availablechips));
    games.setListener(this);
}
