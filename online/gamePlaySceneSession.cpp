// Signing in, finding the room, seating the players and starting the match.

#include <ctime>
#include <stdexcept>

#include "app/CoinBalance.h"
#include "app/KitNames.h"
#include "app/LocalPlayerRecord.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "net/Client.h"
#include "net/ClientListeners.h"
#include "net/Globals.h"
#include "net/wire/ResultCode.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
namespace keys = app::keys;
using engine::Vec2;

// --- connecting

void gamePlayScene::registerWithClient() {
    // With no client the flag stays as it was. It is raised only after this scene has been set as
    // the listener, so it tells whether there is a registration to undo.
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client) return;
    Pawnloom::setAllListeners(*client, this);
    registeredWithClient_ = true;
}

// The client is prepared for this scene before each sign-in: the first, and the one after a refused login.
void gamePlayScene::connectToLudoServer(Player_C player) {
    Pawnloom::Client::initialize("");
    // The allowance and the listeners are both in place before connect() is called, so the answer
    // to the sign-in finds this scene listening.
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->setRecoveryAllowance(60);
    registerWithClient();
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client) return;
    const bool registration = verifyUserExistence();
    // A new account starts from the chips kept on the device, while a known one sends the coins it
    // came with. player is a copy, so the caller's record keeps its own count.
    if (registration) player.coins = storage.getIntegerForKey(keys::availablechips);
    client->connect(player.userName, player.socialId, player.picture, player.coins, player.id, registration,
                    false, player.gamesPlayed, player.gamesWon, player.tokens, player.colour,
                    player.deviceToken, player.appVersion, player.country);
}

// True means that no usable account id is stored, so the caller must register: an empty id or "12"
// gives true, "123" gives false.
bool gamePlayScene::verifyUserExistence() {
    storage.setshareInstance();
    return storage.getValueForKey(keys::accountid).size() < 3;
}

void gamePlayScene::onConnectDone(int result) {
    session_.onConnectDone(result);
}

// Reached from View::storeLoginProfile with the values of the login reply. The picture address and
// the box type are accepted but not stored, and the score goes to CoinBalance, not into the
// profile.
void gamePlayScene::savePlayerSettings(const char* accountId, int score, int played, int won,
                                       const char* name, const char* /*pictureUrl*/, int /*boxType*/,
                                       const char* country, const char* versionMessage,
                                       const char* latestVersion, int versionMessageVisibility,
                                       int dailyBonus) {
    app::storeLoginProfile(storage, accountId, played, won, name, country, versionMessage, latestVersion,
                           versionMessageVisibility, dailyBonus);
    // A menu credit the server has not seen yet stays; the match's next score request carries it.
    CoinBalance::afterLogin(storage, score);
}

// --- rooms

std::string gamePlayScene::generateRoomName(const std::tm& now) {
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Numbers are not padded, and
    // hour and minute share one field: tm_year 124, tm_mon 2, day 5 at 14:30:09 gives
    // "Room-2024-3-5-1430-9".
    return "Room-" + std::to_string(now.tm_year + 1900) + "-" + std::to_string(now.tm_mon + 1) + "-" +
           std::to_string(now.tm_mday) + "-" + std::to_string(now.tm_hour) + std::to_string(now.tm_min) +
           "-" + std::to_string(now.tm_sec);
}

std::string gamePlayScene::generateRoomName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the struct given to it, so the result does not sit in a buffer shared with
    // other callers. The name follows the device's own time zone.
    localtime_r(&now, &local);
    return generateRoomName(local);
}

// The client's room reports go to the session unchanged. It decides the next step and asks for it
// through its view, which turns it into another client request or a change on screen.
void gamePlayScene::onJoinRoomDone(Pawnloom::room_struct room) {
    session_.onJoinRoomDone(room);
}

void gamePlayScene::onRoomCreated(Pawnloom::room_struct room) {
    session_.onRoomCreated(room);
}

void gamePlayScene::updateCurrentRoomInfo(Pawnloom::room_struct room) {
    session_.updateCurrentRoomInfo(room);
}

void gamePlayScene::onSubscribeRoomDone(Pawnloom::room_struct room, Pawnloom::player_struct player) {
    session_.onSubscribeRoomDone(room, player);
}

void gamePlayScene::onGetLiveRoomInfoDone(Pawnloom::liveroom_struct room) {
    session_.onGetLiveRoomInfoDone(room);
}

// --- the 60 s limit

void gamePlayScene::checkPlayerFound() {
    // Without a search layer there is no search left to give up, so a limit that falls due late
    // does nothing.
    if (!searchLayer_.get()) return;
    putToastNoPlayerFound("Internet is too slow!");
}

// One way out: the toast, its 0.9 s, the sign-outs and then the disconnection's report takes the scene to
// the menu; with no connection there is no report, so the scene goes itself.
void gamePlayScene::putToastNoPlayerFound(std::string text) {
    if (!searchLayer_.get()) return;
    renderToastLayout(text);
    after(0.9f, [this] { session_.leaveSearch(); });
}

// --- the start

void gamePlayScene::ticktock(float) {
    session_.ticktock();
}

void gamePlayScene::startGameOnServer() {
    session_.startGameOnServer();
}

void gamePlayScene::animateGoldCoin() {
    engine::LayerColor* search = searchLayer_.get();
    if (!search) return;
    engine::Node* coin = search->childByTag(kMiddleCoinTag);
    if (!coin) return;
    // The coin's position is in its parent's coordinates and the stakes move in the search
    // layer's, so the target goes through world space and back.
    const Vec2 world = coin->parent()->convertToWorldSpace(coin->position());
    // The aim is half a coin to the right and a tenth of its height up: a coin of 100 by 50 at
    // (300, 200) gives (350, 205).
    const Vec2 target{world.x + coin->contentSize().width / 2, world.y + coin->contentSize().height / 10};
    for (int i = 0; i < 2; ++i) {
        engine::Node* stake = search->childByTag(kOwnStakeCoinTag + i);
        // Each stake is looked up by tag and removes itself after its flight, so a later call
        // finds none and skips it.
        if (!stake) continue;
        stake->setVisible(true);
        const Vec2 local = search->convertToNodeSpace(target);
        // Moving and shrinking run together. The removal is the next step of the sequence, so a
        // stake stays until the longer of the two, the one-second move, is over.
        stake->runAction(
            actions::sequence(actions::spawn(actions::moveTo(1.0f, local), actions::scaleTo(0.5f, 0.8f)),
                              actions::removeSelf()));
    }
}

// None of the server's five values is used. The session gets the stored chips and the stage time,
// the same clock that onMoveCompleted and the watchdog use.
void gamePlayScene::onGameStarted(std::string, std::string, std::string, int, int) {
    session_.onGameStarted(storage.getIntegerForKey(keys::availablechips), engine::Stage::current().time());
}

void gamePlayScene::startGame() {
    // The menu banner, the search layer and the start toast are dealt with only while the search
    // layer is still there. The match banner and the rings follow in either case.
    if (engine::LayerColor* search = searchLayer_.get()) {
        kits::Kits::ads().hide(app::kitnames::kMenuBanner);
        search->removeFromParent();
        renderToastLayout("Game Started..!!");
        // renderToastLayout has just set toastBar_, so this moves the new toast. Its x is half the
        // free width: 300 wide on a screen of 800 gives 250.
        if (MatchToast* toast = toastBar_.get())
            toast->setPosition(visibleSize_.width / 2 - toast->contentSize().width / 2,
                               visibleSize_.height * 0.5f);
    }
    kits::Kits::ads().show(app::kitnames::kMultiplayerBanner);
    // The rings have to exist before the delayed step below looks up the one for seat 0.
    renderGameTurnIndicatorResources();
    after(kFirstTurnSeconds, [this] {
        // The other device may have played its first move before this one's clock got here.
        if (!session_.firstTurnDue()) return;
        // Seat 0 opens the match, so both devices show its ring and start the clock, but only the
        // device that owns seat 0 gets the arrow and a live dice.
        putTurnIndicatorProgressContainer(0, true);
        if (session_.ownSeat() == 0) {
            if (turnArrow_) turnArrow_->setColor(colourOf(0));
            moveArrow(turnArrow_.get());
            if (diceButton_) diceButton_->setTouchEnabled(true);
        }
    });
    // The match is counted when it starts, so one that is left halfway still counts as played.
    storage.addToIntegerForKey(keys::playedgame, 1);
}

void gamePlayScene::renderGameTurnIndicatorResources() {
    session_.renderGameTurnIndicatorResources();
    renderProgressTimerToPlayers();
}

void gamePlayScene::renderProgressTimerToPlayers() {
    for (int seat = 0; seat < 2 && seat < static_cast<int>(_playerLayouts.size()); ++seat) {
        Layout* panel = _playerLayouts[seat].get();
        if (!panel) continue;
        engine::Node* picture = panel->childByTag(kPanelPictureTag);
        // A clip under the picture means this seat already has its ring, so a repeated call does
        // not stack a second one.
        if (!picture || picture->childByTag(kRingClipTag)) continue;
        const Vec2 p = picture->position();
        // The two panels need different offsets from the same picture position: (100, 100) becomes
        // (95, 70) for seat 0 and (27, 70) for seat 1.
        const Vec2 at = seat == 0 ? Vec2{p.x * 0.95f, p.y * 0.7f} : Vec2{p.x * 0.27f, p.y * 0.7f};
        const engine::Size size{picture->contentSize().width * 1.402f,
                                picture->contentSize().height * 1.421f};
        engine::ProgressTimer* ring = builder_->addProgressRadialInLayout(
            "Multi_player_turnindicator_back.png", "Multi_player_turnindicator_forth.png", true,
            session_.turnClock(), at, size, picture, 5);
        if (!ring) continue;
        // putTurnIndicatorProgressContainer finds the ring by this tag and makes it visible when
        // the seat's turn comes.
        ring->setTag(kRingTag);
        ring->setVisible(false);
    }
}

void gamePlayScene::putTurnIndicatorProgressContainer(int seat, bool scheduleClock) {
    removeActivityIndicator();
    // A seat without a panel slot ends the call here, so no clock is started for it either.
    if (seat < 0 || seat >= static_cast<int>(_playerLayouts.size())) return;
    if (seat == session_.ownSeat() && diceButton_) diceButton_->setTouchEnabled(true);
    Layout* panel = _playerLayouts[seat].get();
    engine::Node* picture = panel ? panel->childByTag(kPanelPictureTag) : nullptr;
    engine::Node* clip = picture ? picture->childByTag(kRingClipTag) : nullptr;
    auto* ring = clip ? clip->childByTag<engine::ProgressTimer>(kRingTag) : nullptr;
    if (ring) {
        // showClock, clearClock and stopTurnFlow act on whatever progressTimer_ refers to, so it
        // has to move to the seat on turn. If any link from panel to ring is missing, it keeps the
        // previous ring.
        progressTimer_ = ring;
        ring->setPercentage(session_.turnClock());
        ring->setVisible(true);
    }
    // The turn time is cut into 200 ticks: 20 seconds gives one every 0.1 s. The clock is started
    // even when no ring was found, because the turn is timed by the session and not by the
    // drawing.
    if (scheduleClock) view_->startTimer(SessionView::Timer::TurnClock, session_.turnTimeF() / 200);
}

// The balance is already stored and marked by CoinBalance; this only pushes it. Unsent, the mark stays and
// the next balance sync or online login carries it.
void gamePlayScene::updateCurrentPlayerscoreOnserver(std::string playerId, int balance) {
    engine::logDebug("score in userdefault : %d", balance);
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) {
        // The mark is lifted only on a connected client, while the request is made either way. It
        // carries the whole balance, not the change.
        if (client->connectionState == Pawnloom::StateConnected) CoinBalance::markSent(storage);
        client->updatescoreOnserver(playerId, balance, session_.currentRoom().roomId);
    }
}
