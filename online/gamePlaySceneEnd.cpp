// How a match ends and every way out of the scene.

#include <chrono>
#include <thread>

#include "app/CoinBalance.h"
#include "app/InitialSceneFactory.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileMap.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "ludo/rules/Board.h"
#include "ludo/view/BoardView.h"
#include "net/Client.h"
#include "net/wire/ResultCode.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
namespace keys = app::keys;
using ludo::rules::Board;

void gamePlayScene::checkForTokenWinPosition(const ludo::rules::MoveResult& move, int seat) {
    if (!move.reachedHome || move.finishedRank == 0) return;
    ++rankCounter_;
    if (board_) board_->showRankBadge(move.colour, rankCounter_);
    ranking_ = {seat, otherSeat(seat)};
    ++finishedCount_;
    stopGame(finishedCount_, seat);
}

void gamePlayScene::discloseWinner(int seat, int) {
    if (winnerPanel_) return;
    ranking_ = {seat, otherSeat(seat)};
    ++finishedCount_;
    if (diceBar_) diceBar_->setVisible(false);
    stopGame(finishedCount_, seat);
}

void gamePlayScene::stopGame(int finishedCount, int) {
    if (static_cast<int>(session_.roomPlayers().size()) - finishedCount != 1) return;
    session_.decide();
    stopTurnFlow();
    renderWinnerLayout(visibleSize_, visibleOrigin_);
    if (Layout* panel = winnerPanel_.get())
        panel->runAction(actions::moveTo(1.0f, {visibleOrigin_.x + visibleSize_.width * 0.05f,
                                                visibleOrigin_.y + visibleSize_.height * 0.2f}));
}

// The server's last move names the winner: the turn flow ends at once, the seats sign out, and the panel
// follows once the board has shown the move.
void gamePlayScene::endOnGameOver(const ludo::rules::MoveText& text) {
    engine::logDebug("GAME OVERRRR");
    const int winner = text.playerIndex;
    const bool panelUp = winnerPanel_.get() != nullptr;
    session_.decide();
    session_.holdResult();
    stopTurnFlow();
    if (winner == session_.ownSeat()) creditPot();
    if (!panelUp) after(0.7f, [this, winner] { discloseWinner(winner, 0); });
    if (!getSignOut()) {
        if (session_.computerSeatPresent()) manuallySignOutVirtualPlayer();
        signOutCurrentPlayer();
    }
}

void gamePlayScene::onSignOutFromRoomDone(Pawnloom::liveroom_struct room, std::string leftPlayerId,
                                          std::string leftPlayerName, int activePlayerCount) {
    // Notices for another room, or after this device has signed out itself, change nothing here.
    if (session_.hasSignedOut() || room.room.roomId != session_.currentRoom().roomId) {
        engine::logDebug("online match: a sign-out notice for another room is ignored");
        return;
    }
    unschedule("checkLastMoveDataTime");
    engine::logDebug("%s (%s) left; own id %s; %d in the room", leftPlayerName.c_str(), leftPlayerId.c_str(),
                     session_.ownPlayer().id.c_str(), activePlayerCount);
    auto skipped = [&room](int seat) {
        return seat >= 0 && seat < static_cast<int>(room.emptyTurn.size()) ? room.emptyTurn[seat] : 0;
    };
    if (leftPlayerId == session_.ownPlayer().id) {
        storage.setValueForKey(keys::msg,
                               "Sorry! You have skipped two or \n more turn.You are disconnected.");
        if (session_.computerSeatPresent()) manuallySignOutVirtualPlayer();
        session_.dropped();
        stopTurnFlow();
        if (skipped(session_.ownSeat()) >= 3) {
            updateEmptyTurnLayout(session_.ownSeat(), 3);
            renderAlertLayout("Sorry! You have skipped 3 \n turns.You are disconnected.");
        }
        if (backButton_) backButton_->setTouchEnabled(false);
        return;
    }
    const int other = otherSeat(session_.ownSeat());
    const bool otherIsSeated = other < static_cast<int>(session_.roomPlayers().size()) &&
                               session_.roomPlayers()[other].id == leftPlayerId;
    if (!otherIsSeated) {
        engine::logDebug("online match: a sign-out notice for a player who is not the opponent is ignored");
        return;
    }
    if (skipped(other) >= 3) {
        updateEmptyTurnLayout(other, 3);
        renderToastLayout("Opponent has skipped 3 turns!");
    }
    if (session_.phase() < SessionPhase::Playing) {
        renderToastLayout("Opponent Player has left!");
        after(1.0f, [this] { signOutCurrentPlayer(); });
    }
    if (session_.computerSeatPresent()) manuallySignOutVirtualPlayer();
    if (session_.hasStarted() && !searchLayer_) {
        unschedule("runProgress");
        storage.setValueForKey(keys::PLAYER_WINNER_REASON,
                               skipped(other) >= 3 ? "has ran out!!" : "has left the game!!");
        engine::logDebug("inside signout \ncurrent playerindex  : %d \ncurrent turnindex  : %d",
                         session_.ownSeat(), session_.currentTurn());
        discloseWinner(session_.ownSeat(), 1);
        session_.holdResult();
        signOutCurrentPlayer();
    }
}

void gamePlayScene::signOutCurrentPlayer() {
    session_.signOutCurrentPlayer();
}

void gamePlayScene::creditPot() {
    const int pot = session_.takePot();
    if (pot <= 0) return;
    updateCurrentPlayerscoreOnserver(session_.ownPlayer().id, CoinBalance::credit(storage, pot));
}

void gamePlayScene::setSignOut(bool signedOut) {
    storage.setBoolForKey(keys::singout, signedOut);
}

bool gamePlayScene::getSignOut() {
    return storage.getBoolForKey(keys::singout);
}

void gamePlayScene::onDisconnectDone(int result) {
    kits::Kits::ads().hide(app::kitnames::kMultiplayerBanner);
    session_.onDisconnectDone(result == Pawnloom::ResultOk);
}

// Every way to the menu ends here, once: the client forgets this scene before the menu is built.
void gamePlayScene::goToHome() {
    if (!session_.goHome()) return;
    leaveClient();
    leaveKits();
    stopTurnFlow();
    if (engine::Scene* menu = InitialSceneFactory::create())
        engine::Stage::current().replaceScene(menu);
    else
        engine::log("online match: no menu scene to return to");
}

void gamePlayScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::kBackKeyCode) return;
    // Once the search is over every screen, the winner panel and the alerts included, has this way out.
    if (!searchLayer_) {
        renderQuitLayout(visibleSize_, visibleOrigin_);
        return;
    }
    if (getSignOut()) return;
    signOutSeats();
}

void gamePlayScene::signOutSeats() {
    if (session_.computerSeatPresent()) {
        manuallySignOutVirtualPlayer();
        // The server takes the computer's sign-out before the player's: the main thread waits between them.
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (clientConnected())
        signOutCurrentPlayer();
    else
        goToHome();
}
