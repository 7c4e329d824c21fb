// How a match ends and every way out of the scene.

#include "app/CoinBalance.h"
#include "app/InitialSceneFactory.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "net/Client.h"
#include "net/wire/ResultCode.h"
#include "online/gamePlayScene.h"

namespace keys = app::keys;

// Unpacks the rules' move result into plain values; the session decides what the win means for the
// seat.
void gamePlayScene::checkForTokenWinPosition(const ludo::rules::MoveResult& move, int seat) {
    session_.checkForTokenWinPosition(move.reachedHome, move.finishedRank, move.colour, seat);
}

void gamePlayScene::discloseWinner(int seat, int) {
    session_.discloseWinner(seat);
}

void gamePlayScene::stopGame(int finishedCount, int) {
    session_.stopGame(finishedCount);
}

void gamePlayScene::onSignOutFromRoomDone(Pawnloom::liveroom_struct room, std::string leftPlayerId,
                                          std::string leftPlayerName, int activePlayerCount) {
    session_.onSignOutFromRoomDone(room, leftPlayerId, leftPlayerName, activePlayerCount);
}

void gamePlayScene::signOutCurrentPlayer() {
    session_.signOutCurrentPlayer();
}

// The pot is taken from the session before the view credits it, and an amount of zero or less
// credits nothing.
void gamePlayScene::creditPot() {
    const int pot = session_.takePot();
    if (pot > 0) view_->creditPot(pot);
}

void gamePlayScene::setSignOut(bool signedOut) {
    storage.setBoolForKey(keys::singout, signedOut);
}

bool gamePlayScene::getSignOut() {
    return storage.getBoolForKey(keys::singout);
}

// The banner is hidden whether or not the disconnect succeeded. The session learns just success or
// failure, not the result code.
void gamePlayScene::onDisconnectDone(int result) {
    kits::Kits::ads().hide(app::kitnames::kMultiplayerBanner);
    session_.onDisconnectDone(result == Pawnloom::ResultOk);
}

// Every way to the menu ends here, once: the client forgets this scene before the menu is built.
void gamePlayScene::goToHome() {
    // A false answer from the session ends the call before anything is torn down, so the steps
    // below are not repeated.
    if (!session_.goHome()) return;
    leaveClient();
    leaveKits();
    // Client, kits and turn flow are let go while this scene is still the running one. Replacing
    // the scene comes last because it may end this object's life, and no member is used
    // afterwards.
    stopTurnFlow();
    if (engine::Scene* menu = InitialSceneFactory::create())
        engine::Stage::current().replaceScene(menu);
    else
        engine::log("online match: no menu scene to return to");
}

// Keys other than the back key are ignored; what back does at this point of the match is the
// session's choice.
void gamePlayScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::kBackKeyCode) session_.onBackKey();
}

void gamePlayScene::signOutSeats() {
    session_.signOutSeats();
}
