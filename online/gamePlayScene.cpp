/*
 * Creates the online match scene, sets it up and takes it down. init reads the stored choices into
 * the session, fills in the player's own record, starts connecting and shows the search screen,
 * with a time limit on the search. The destructor undoes the registrations with the game client
 * and the kits, guided by flags where the scene keeps them. Small helpers for delays, seat records
 * and text splitting stand beside these.
 */
#include "online/gamePlayScene.h"
#include "online/ConnectivityWatch.h"
#include "online/MatchSound.h"

#include <utility>

#include "app/KitNames.h"
#include "app/LocalPlayerRecord.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "kits/AdsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "ludo/rules/Text.h"
#include "net/Client.h"

namespace keys = app::keys;

engine::Scene* gamePlayScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be set up, the caller still gets a scene, but an empty one.
    if (gamePlayScene* layer = create()) scene->addChild(layer);
    return scene;
}

gamePlayScene* gamePlayScene::create() {
    auto* layer = track(new gamePlayScene());
    if (!layer->init()) return nullptr;
    return layer;
}

// A scene that has gone must never hear from the client again; only its own registrations are cleared,
// so that a menu already registered keeps its own.
gamePlayScene::~gamePlayScene() {
    leaveClient();
    leaveKits();
}

bool gamePlayScene::init() {
    engine::Stage& stage = engine::Stage::current();
    visibleSize_ = stage.visibleSize();
    visibleOrigin_ = stage.visibleOrigin();
    setContentSize(visibleSize_);

    Utilities* builder = Utilities::create();
    builder->setVisible(false);
    addChild(builder);
    builder_ = builder;
    storage.setshareInstance();

    if (engine::Services::installed().device) engine::Services::device().setKeepScreenOn(true);
    // Clears a mark left in storage by an earlier match, so that this one starts without a
    // computer seat on record.
    if (storage.getBoolForKey(keys::hasVirtualPlayer)) {
        engine::logDebug("hasvirtualPlayer true");
        storage.setBoolForKey(keys::hasVirtualPlayer, false);
    }
    // An old reason must not reach this match's winner panel; when empty, the panel falls back to
    // its own wording.
    storage.setValueForKey(keys::PLAYER_WINNER_REASON, "");
    addChild(ConnectivityWatch::create([this] { checkInternetConnection(); }));
    stage.addKeyListener(this, [this](int keyCode) { onKeyReleased(keyCode); });

    SessionConfig config;
    config.stakeRoom = storage.getIntegerForKey(keys::goldenRoomKey);
    config.publicRoom = storage.getBoolForKey(keys::hasmultiplayer);
    // Both must hold: private play is chosen and the stored mode is 0. Any other mode leaves
    // opensPrivateRoom false.
    config.opensPrivateRoom = storage.getBoolForKey(keys::hasprivatemultiplayer) &&
                              storage.getIntegerForKey(keys::room_private_mode) == 0;
    session_.configure(config);

    // Must come before connecting, because the next line passes on the record that this call
    // stores in the session.
    populateCurrentPlayer();
    connectToLudoServer(session_.ownPlayer());

    kits::Kits::ads().cache(app::kitnames::kMenuBanner);
    renderSearchForOnlinePalyer(visibleSize_, visibleOrigin_);
    // Runs once after 60 seconds, whether or not an opponent has been found by then, so
    // checkPlayerFound has to cope with both.
    after(kSearchLimitSeconds, [this] { checkPlayerFound(); });
    kits::AdsKit& ads = kits::Kits::ads();
    ads.cache(app::kitnames::kMultiplayerBanner);
    ads.cache(app::kitnames::kMultiplayerInterstitial);
    ads.setListener(this);
    listeningToAds_ = true;
    return true;
}

void gamePlayScene::leaveClient() {
    // Makes a repeated call harmless: once the registration is cleared, later calls, the
    // destructor's included, do nothing.
    if (!registeredWithClient_) return;
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->removeListeners(this);
    registeredWithClient_ = false;
}

void gamePlayScene::leaveKits() {
    if (listeningToAds_) kits::Kits::ads().removeListenerIf(this);
    // Asked without a flag, unlike the ads kit, because listeningToAds_ tells nothing about this
    // registration.
    kits::Kits::gamesServices().removeListenerIf(this);
    listeningToAds_ = false;
}

bool gamePlayScene::clientConnected() const {
    const Pawnloom::Client* client = Pawnloom::Client::getInstance();
    // A client that does not exist counts as not connected.
    return client && client->connectionState == Pawnloom::StateConnected;
}

void gamePlayScene::after(float seconds, std::function<void()> step) {
    // The wait is an action on this node, so the step belongs to the scene and not to a separate
    // timer.
    runAction(
        engine::actions::sequence(engine::actions::delay(seconds), engine::actions::call(std::move(step))));
}

// --- seat records

void gamePlayScene::populateCurrentPlayer() {
    storage.setshareInstance();
    session_.setOwnPlayer(app::localPlayerRecord<Player_C>(storage),
                          storage.getIntegerForKey(keys::room_private_code));
}

Player_C gamePlayScene::convertPlayerStructToClass(Pawnloom::player_struct record) {
    return OnlineSession::playerFrom(record);
}

std::vector<std::string> gamePlayScene::split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    split(text, separator, parts);
    return parts;
}

// Appends to what parts already holds: splitting "b,c" at the comma into a list holding "a" leaves
// a, b, c. The overload above starts from an empty list.
void gamePlayScene::split(const std::string& text, char separator, std::vector<std::string>& parts) {
    for (std::string& part : ludo::rules::split(text, separator)) parts.push_back(std::move(part));
}

void gamePlayScene::playSoundOnce(const std::string& file) {
    MatchSound::playSoundOnce(file);
}

// --- listener slots this scene does not use

void gamePlayScene::onSystemPlayerCreated(Pawnloom::liveroom_struct) {}
void gamePlayScene::onUserPaused(std::string, std::string, bool) {}
void gamePlayScene::onUserResumed(std::string, std::string, bool) {}
void gamePlayScene::onUpdatePropertyDone(Pawnloom::liveroom_struct) {}
void gamePlayScene::onPrivateChatReceived(std::string, std::string) {}
void gamePlayScene::onUserJoinedRoom(Pawnloom::room_struct, std::string) {}
void gamePlayScene::onStartGameDone(int) {}
void gamePlayScene::onStopGameDone(int) {}
void gamePlayScene::onUserLeftRoom(Pawnloom::room_struct, std::string) {}
