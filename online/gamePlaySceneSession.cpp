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
#include "net/ResultCode.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
namespace keys = app::keys;
using engine::Vec2;

namespace {

constexpr int kMaxReconnections = 3;
constexpr int kMaxJoinRetries = 2;

}  // namespace

// --- connecting

void gamePlayScene::registerWithClient() {
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client) return;
    Pawnloom::setAllListeners(*client, this);
    registeredWithClient_ = true;
}

void gamePlayScene::connectToLudoServer(Player_C player) {
    if (firstConnect_) {
        firstConnect_ = false;
        Pawnloom::Client::initialize("");
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->setRecoveryAllowance(60);
        registerWithClient();
    }
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client) return;
    const bool registration = verifyUserExistence();
    if (registration) player.coins = storage.getIntegerForKey(keys::availablechips);
    client->connect(player.userName, player.socialId, player.picture, player.coins, player.id, registration,
                    false, player.gamesPlayed, player.gamesWon, player.tokens, player.colour,
                    player.deviceToken, player.appVersion, player.country);
}

bool gamePlayScene::verifyUserExistence() {
    storage.setshareInstance();
    return storage.getValueForKey(keys::accountid).size() < 3;
}

// The reconnection runs on the next frame, outside the client's own report, and with the flag set the
// disconnection it needs does not take the scene to the menu.
void gamePlayScene::reconnectNextFrame() {
    reconnecting_ = true;
    scheduleOnce(
        "reconnect",
        [this](float) {
            firstConnect_ = true;
            connectToLudoServer(ownPlayer_);
            reconnecting_ = false;
        },
        0);
}

void gamePlayScene::onConnectDone(int result) {
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    switch (result) {
        case Pawnloom::ResultOk: {
            setSignOut(false);
            liveInfoAsked_ = false;
            const Pawnloom::player_struct& record = Pawnloom::playerref;
            savePlayerSettings(Pawnloom::accountID.c_str(), record.score, record.gamesPlayed, record.gamesWon,
                               record.name.c_str(), record.imageUrl.c_str(), record.boxType,
                               record.country.c_str(), record.versionUpdateMessage.c_str(),
                               record.latestVersion.c_str(), record.versionUpdateDisplay, record.dailyBonus);
            populateCurrentPlayer();
            currentScore = storage.getIntegerForKey(keys::availablechips) - entryFee_;
            if (client) client->joinRoomInUserRange(minUsers_, maxUsers_, false, stakeRoom_, privateCode_);
            return;
        }
        case 4:
            if (reconnectCount_ < kMaxReconnections) {
                ++reconnectCount_;
                reconnecting_ = true;
                if (client) client->disconnect();
                reconnectNextFrame();
            } else if (client) {
                client->disconnect();
            }
            return;
        case 9:
            if (diceButton_) diceButton_->setTouchEnabled(false);
            if (backButton_) backButton_->setTouchEnabled(false);
            // Without a way out the screen would be dead: the alert's OK leaves for the menu.
            renderAlertLayout(kConnectionFailed);
            return;
        case 10:
            engine::log("\nonConnectDone .. FAILED..connection_error_recoverable\n");
            renderAlertLayout(kConnectionFailed);
            return;
        default:
            renderAlertLayout(kConnectionFailed);
            return;
    }
}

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
    return "Room-" + std::to_string(now.tm_year + 1900) + "-" + std::to_string(now.tm_mon + 1) + "-" +
           std::to_string(now.tm_mday) + "-" + std::to_string(now.tm_hour) + std::to_string(now.tm_min) +
           "-" + std::to_string(now.tm_sec);
}

std::string gamePlayScene::generateRoomName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return generateRoomName(local);
}

void gamePlayScene::onJoinRoomDone(Pawnloom::room_struct room) {
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client) return;
    if (room.result != Pawnloom::ResultOk) {
        const bool opensPrivateRoom = storage.getBoolForKey(keys::hasprivatemultiplayer) &&
                                      storage.getIntegerForKey(keys::room_private_mode) == 0;
        const bool create = opensPrivateRoom || storage.getBoolForKey(keys::hasmultiplayer);
        if (create) {
            // One room a scene: a second failed join (the room we made is gone) does not make another.
            if (roomCreationSent_) {
                renderAlertLayout(kConnectionFailed);
                return;
            }
            roomCreationSent_ = true;
            creatingRoom_ = true;
            client->createTurnRoom(generateRoomName(), ownPlayer_.name, minUsers_, maxUsers_, turnTime_,
                                   stakeRoom_, privateCode_);
            return;
        }
        if (joinRetries_ < kMaxJoinRetries) {
            ++joinRetries_;
            client->joinRoomInUserRange(minUsers_, maxUsers_, false, stakeRoom_, privateCode_);
            return;
        }
        renderAlertLayout("Sorry! Room code is invalid.");
        return;
    }
    if (room.roomId.empty()) {
        renderAlertLayout(kConnectionFailed);
        return;
    }
    client->subscribeRoom(room.roomId, ownPlayer_.id);
    updateCurrentRoomInfo(room);
}

void gamePlayScene::onRoomCreated(Pawnloom::room_struct room) {
    if (!creatingRoom_) {
        engine::log("online match: a room this scene did not ask for is ignored");
        return;
    }
    creatingRoom_ = false;
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    privateCode_ = room.privateCode;
    if (client) client->joinRoom(room.roomId, stakeRoom_, privateCode_);
    updateCurrentRoomInfo(room);
}

void gamePlayScene::updateCurrentRoomInfo(Pawnloom::room_struct room) {
    currentRoom_.roomId = room.roomId;
    storage.setValueForKey(keys::roomid, room.roomId);
    currentRoom_.name = room.name;
    currentRoom_.maxUsers = room.maxUsers;
    currentRoom_.minUsers = room.minUsers;
    // A turn time of 0 or less would stop the clock's ticks; the standard turn stands in.
    turnTime_ = room.turnTime > 0 ? room.turnTime : kStandardTurnSeconds;
    turnTimeF_ = static_cast<float>(turnTime_);
    currentRoom_.turnTime = turnTime_;
}

void gamePlayScene::onSubscribeRoomDone(Pawnloom::room_struct room, Pawnloom::player_struct player) {
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (player.playerId != ownPlayer_.id) {
        currentRoom_.roomId = room.roomId;
        if (static_cast<int>(_roomPlayerArr.size()) < maxUsers_) {
            _roomPlayerArr.push_back(convertPlayerStructToClass(player));
            const int last = static_cast<int>(_roomPlayerArr.size()) - 1;
            searchOnlinePlayer(last);
            addNewSubscribedPlayerOnBoard(last);
            if (static_cast<int>(_roomPlayerArr.size()) >= currentRoom_.minUsers) {
                unschedule("manuallyAddVirtualPlayer");
                if (!player.isVirtual && computerSeatPresent_ && computerId_.empty()) {
                    // A person took the seat the computer was asked for: there is no computer in the room.
                    computerSeatPresent_ = false;
                    storage.setBoolForKey(keys::virtualplayer, false);
                }
                scheduleOnce(
                    "startGameVirtualPlayer", [this](float dt) { startGameVirtualPlayer(dt); }, 0);
            }
        }
    }
    if (!liveInfoAsked_) {
        liveInfoAsked_ = true;
        currentRoom_.maxUsers = room.maxUsers;
        if (client) client->getLiveRoomInfo(currentRoom_.roomId);
    }
}

void gamePlayScene::onGetLiveRoomInfoDone(Pawnloom::liveroom_struct room) {
    if (room.players.empty()) {
        renderToastLayout("Player isn't available!!");
        after(10, [this] { signOutCurrentPlayer(); });
        return;
    }
    if (started_) {
        currentRoom_.isActive = room.room.isActive;
        return;
    }
    try {
        rebuildSeats(room);
    } catch (const std::exception& error) {
        engine::log("online match: the room's players cannot be seated: %s", error.what());
        renderAlertLayout(kConnectionFailed);
        return;
    }
    currentRoom_.isActive = room.room.isActive;
    if (_roomPlayerArr.size() == 1 && storage.getBoolForKey(keys::hasmultiplayer) && !computerSeatPresent_)
        schedule(
            "manuallyAddVirtualPlayer", [this](float dt) { manuallyAddVirtualPlayer(dt); },
            kComputerSeatSeconds);
    if (static_cast<int>(_roomPlayerArr.size()) == currentRoom_.minUsers)
        schedule(
            "ticktock", [this](float dt) { ticktock(dt); }, kStartCheckSeconds);
}

void gamePlayScene::rebuildSeats(const Pawnloom::liveroom_struct& room) {
    _roomPlayerArr.clear();
    seatColours_.clear();
    match_.reset();
    renderLudoScreen();
    renderMiddleLayout();
    initializePlayerArray();
    startCheck_ = true;
    for (std::size_t i = 0; i < room.players.size(); ++i) {
        _roomPlayerArr.push_back(convertPlayerStructToClass(room.players.at(i)));
        if (_roomPlayerArr.back().id == ownPlayer_.id) ownSeat_ = static_cast<int>(i);
        searchOnlinePlayer(static_cast<int>(i));
        addNewSubscribedPlayerOnBoard(static_cast<int>(i));
    }
}

// --- the 60 s limit

void gamePlayScene::checkPlayerFound() {
    if (!searchLayer_.get()) return;
    putToastNoPlayerFound("Internet is too slow!");
}

// One way out: the toast, its 0.9 s, the sign-outs and then the disconnection's report takes the scene to
// the menu; with no connection there is no report, so the scene goes itself.
void gamePlayScene::putToastNoPlayerFound(std::string text) {
    if (!searchLayer_.get()) return;
    renderToastLayout(text);
    after(0.9f, [this] {
        if (getSignOut() || !clientConnected()) {
            goToHome();
            return;
        }
        if (computerSeatPresent_) manuallySignOutVirtualPlayer();
        signOutCurrentPlayer();
    });
}

// --- the start

void gamePlayScene::ticktock(float) {
    engine::logDebug("player size inside ticktock : %lu", static_cast<unsigned long>(_roomPlayerArr.size()));
    if (!started_ && _roomPlayerArr.size() == 2 && startCheck_) {
        startGameOnServer();
        after(0.9f, [this] {
            engine::logDebug("coin animated");
            if (startRequested_) animateGoldCoin();
        });
    } else if (!startCheck_) {
        startCheck_ = true;
        engine::logDebug("not subscribed");
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
            client->getLiveRoomInfo(currentRoom_.roomId);
    }
    unschedule("ticktock");
}

void gamePlayScene::startGameOnServer() {
    engine::logDebug("game start request called");
    if (currentRoom_.roomId.empty()) {
        startRequested_ = false;
        renderToastLayout("Opponent has left!");
        after(1.0f, [this] { signOutCurrentPlayer(); });
        return;
    }
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->startGame(currentRoom_.roomId);
    startRequested_ = true;
}

void gamePlayScene::animateGoldCoin() {
    engine::LayerColor* search = searchLayer_.get();
    if (!search) return;
    engine::Node* coin = search->childByTag(kMiddleCoinTag);
    if (!coin) return;
    const Vec2 world = coin->parent()->convertToWorldSpace(coin->position());
    const Vec2 target{world.x + coin->contentSize().width / 2, world.y + coin->contentSize().height / 10};
    for (int i = 0; i < 2; ++i) {
        engine::Node* stake = search->childByTag(kOwnStakeCoinTag + i);
        if (!stake) continue;
        stake->setVisible(true);
        const Vec2 local = search->convertToNodeSpace(target);
        stake->runAction(
            actions::sequence(actions::spawn(actions::moveTo(1.0f, local), actions::scaleTo(0.5f, 0.8f)),
                              actions::removeSelf()));
    }
}

void gamePlayScene::onGameStarted(std::string, std::string, std::string, int, int) {
    // A repeated notice would hand the first turn out again and count a second game.
    if (started_ || matchOver_) {
        engine::logDebug("online match: the match has already started");
        return;
    }
    schedule(
        "checkLastMoveDataTime", [this](float dt) { checkLastMoveDataTime(dt); }, kStartWatchdogSeconds);
    if (_roomPlayerArr.size() > 1 && startCheck_) {
        if (backButton_) backButton_->setTouchEnabled(true);
        currentRoom_.isActive = true;
        currentTurn_ = 0;
        if (diceButton_) diceButton_->setColor(colourOf(0));
        lastMoveTime_ = engine::Stage::current().time();
        startGame();
        addChatButton();
        const int stored = storage.getIntegerForKey(keys::availablechips);
        engine::logDebug("Game Has Started. balance %d", stored);
        const bool charge = !feeCharged_ && stored >= entryFee_;
        if (charge) {
            feeCharged_ = true;
            ownPlayer_.coins -= entryFee_;
            CoinBalance::debit(storage, entryFee_);
        }
        if (feeCharged_) {
            collectChips = 2 * entryFee_;
            if (potLabel_) potLabel_->setString(std::to_string(collectChips));
        }
        if (ownSeat_ < static_cast<int>(_playerLayouts.size()) && _playerLayouts[ownSeat_])
            if (auto* coins = _playerLayouts[ownSeat_]->childByTag<engine::Label>(kPanelCoinTag))
                coins->setString(Utilities::suffixNumber(CoinBalance::balance(storage)));
        if (charge) updateCurrentPlayerscoreOnserver(ownPlayer_.id, CoinBalance::balance(storage));
        return;
    }
    if (!startCheck_) {
        startCheck_ = true;
        engine::logDebug("not subscribed");
        if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
            client->getLiveRoomInfo(currentRoom_.roomId);
    }
    engine::logDebug("Opponent Player has left..!!");
}

void gamePlayScene::startGame() {
    if (engine::LayerColor* search = searchLayer_.get()) {
        kits::Kits::ads().hide(app::kitnames::kMenuBanner);
        search->removeFromParent();
        renderToastLayout("Game Started..!!");
        if (MatchToast* toast = toastBar_.get())
            toast->setPosition(visibleSize_.width / 2 - toast->contentSize().width / 2,
                               visibleSize_.height * 0.5f);
    }
    kits::Kits::ads().show(app::kitnames::kMultiplayerBanner);
    currentTurn_ = 0;
    started_ = true;
    renderGameTurnIndicatorResources();
    after(kFirstTurnSeconds, [this] {
        // The other device may have played its first move before this one's clock got here.
        if (matchOver_ || handOvers_ > 0) return;
        putTurnIndicatorProgressContainer(0, true);
        if (ownSeat_ == 0) {
            if (turnArrow_) turnArrow_->setColor(colourOf(0));
            moveArrow(turnArrow_.get());
            if (diceButton_) diceButton_->setTouchEnabled(true);
        }
    });
    storage.addToIntegerForKey(keys::playedgame, 1);
}

void gamePlayScene::renderGameTurnIndicatorResources() {
    currentTurn_ = 0;
    renderProgressTimerToPlayers();
    clockPause_ = 0;
}

void gamePlayScene::renderProgressTimerToPlayers() {
    for (int seat = 0; seat < 2 && seat < static_cast<int>(_playerLayouts.size()); ++seat) {
        Layout* panel = _playerLayouts[seat].get();
        if (!panel) continue;
        engine::Node* picture = panel->childByTag(kPanelPictureTag);
        if (!picture || picture->childByTag(kRingClipTag)) continue;
        const Vec2 p = picture->position();
        const Vec2 at = seat == 0 ? Vec2{p.x * 0.95f, p.y * 0.7f} : Vec2{p.x * 0.27f, p.y * 0.7f};
        const engine::Size size{picture->contentSize().width * 1.402f,
                                picture->contentSize().height * 1.421f};
        engine::ProgressTimer* ring = builder_->addProgressRadialInLayout(
            "Multi_player_turnindicator_back.png", "Multi_player_turnindicator_forth.png", true, player_timer,
            at, size, picture, 5);
        if (!ring) continue;
        ring->setTag(kRingTag);
        ring->setVisible(false);
    }
}

void gamePlayScene::putTurnIndicatorProgressContainer(int seat, bool scheduleClock) {
    removeActivityIndicator();
    if (seat < 0 || seat >= static_cast<int>(_playerLayouts.size())) return;
    if (seat == ownSeat_ && diceButton_) diceButton_->setTouchEnabled(true);
    Layout* panel = _playerLayouts[seat].get();
    engine::Node* picture = panel ? panel->childByTag(kPanelPictureTag) : nullptr;
    engine::Node* clip = picture ? picture->childByTag(kRingClipTag) : nullptr;
    auto* ring = clip ? clip->childByTag<engine::ProgressTimer>(kRingTag) : nullptr;
    if (ring) {
        progressTimer_ = ring;
        ring->setPercentage(player_timer);
        ring->setVisible(true);
    }
    if (scheduleClock)
        schedule(
            "runProgress", [this](float dt) { runProgress(dt); }, turnTimeF_ / 200);
}

// The balance is already stored and marked by CoinBalance; this only pushes it. Unsent, the mark stays and
// the next balance sync or online login carries it.
void gamePlayScene::updateCurrentPlayerscoreOnserver(std::string playerId, int balance) {
    engine::logDebug("score in userdefault : %d", balance);
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) {
        if (client->connectionState == Pawnloom::StateConnected) CoinBalance::markSent(storage);
        client->updatescoreOnserver(playerId, balance, currentRoom_.roomId);
    }
}
