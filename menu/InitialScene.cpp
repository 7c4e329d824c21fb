/*
 * Creates the menu scene, starts it up, and supplies helpers that the pages over it share.
 * createScene() wraps a menu made by create(), whose init() reads the screen size, takes a
 * Utilities object, writes the start-up settings and then picks the login page, the profile editor
 * or the main menu from two stored flags. The pages reach back through small overrides that
 * forward to the menu's own sound, music and button methods. On the way out prepareToLeave()
 * stores owed credits and drops a running balance sync, and the destructor withdraws the menu from
 * the client and the kits.
 */
#include "menu/InitialScene.h"
#include "menu/PageFrame.h"

#include "app/HostQueries.h"
#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/services/Clock.h"
#include "engine/services/DeviceControls.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/AnalyticsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "kits/SocialKit.h"
#include "menu/CalendarDay.h"
#include "menu/MenuConfiguration.h"
#include "net/Client.h"

namespace keys = app::keys;

namespace {

constexpr engine::Color4B kToastColour{255, 0, 0, 190};
constexpr float kToastHeight = 32;
constexpr float kToastSeconds = 1.0f;
constexpr int kToastZ = 3;
constexpr float kToastFontSize = 15;

}  // namespace

// When create() returns null the scene still comes back, only without a menu in it, so the result
// alone does not tell a caller that the set-up failed.
engine::Scene* InitialScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (InitialScene* layer = create()) scene->addChild(layer);
    return scene;
}

InitialScene* InitialScene::create() {
    auto* layer = track(new InitialScene());
    // A menu that failed to set itself up is left to the end-of-frame collection, which destroys it.
    if (!layer->init()) return nullptr;
    return layer;
}

InitialScene::~InitialScene() {
    storeOwedPostCredits();
    // A balance sync sets this menu as the client's listener; without this removal a late answer
    // could be delivered to a destroyed object.
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->removeListeners(this);
    clearKitRegistrations();
    // Pairs with the retain in init(). The pointer is still null when init() failed before taking
    // it.
    if (utilities) utilities->release();
}

bool InitialScene::init() {
    startAnalytics();
    engine::Stage& stage = engine::Stage::current();
    visibleSize = stage.visibleSize();
    visibleOrigin = stage.visibleOrigin();
    setContentSize(visibleSize);

    utilities = Utilities::create();
    if (!utilities) return false;
    // Holds the object for the menu's lifetime, since pageBuilder() and addShadowedTitle()
    // dereference it without a null check.
    utilities->retain();

    storage.setshareInstance();
    if (!storage.getBoolForKey(keys::sound)) {
        engine::Services::sound().pauseBackgroundMusic();
    }
    checkInternetAvailable();
    engine::Services::device().setKeepScreenOn(false);
    stage.addKeyListener(this, [this](int keyCode) { onKeyReleased(keyCode); });

    // Must run before the first screen is chosen: it stores the first-run balance and opens the
    // daily gates, both of which belong in place before the main menu is built.
    setConfiguration();
    chooseFirstScreen();
    startAds();
    return true;
}

void InitialScene::startAnalytics() {
    KitCalls::startTracker(menuconfig::kAnalyticsPropertyId);
    kits::Kits::analytics().startSession();
}

void InitialScene::chooseFirstScreen() {
    engine::SettingsStore& store = engine::Services::settings();
    if (!store.getBool(keys::isLogin.name)) {
        renderLoginView(visibleSize, visibleOrigin);
        return;
    }
    // The flag reads the other way round from its name: while it is false the profile editor
    // opens, and once it is true the menu goes straight to the main view.
    if (!store.getBool(keys::isFirstLaunch.name)) {
        openProfileEditor();
        return;
    }
    showMainMenu();
}

void InitialScene::showMainMenu() {
    checkInternetAvailable();
    // The daily bonus is offered only with a connection, so the state is queried afresh just above
    // instead of relying on the answer from init().
    if (isOnline) renderDailyBonusView();
    renderTopLayout(visibleSize, visibleOrigin);
    renderBottomlayout(visibleSize, visibleOrigin);
    renderUserlayout(visibleSize, visibleOrigin);
    renderMainView(visibleSize, visibleOrigin);
    if (engine::ui::Layout* view = mainViewLayout.get()) view->setVisible(true);
    resumeBackgroundMusic();
    engine::logDebug("resume1");
}

void InitialScene::startAds() {
    KitCalls::initialiseAds();
    kits::AdsKit& ads = kits::Kits::ads();
    ads.cache(app::kitnames::kRewardVideo);
    ads.cache(app::kitnames::kMenuBanner);
    ads.cache(app::kitnames::kQuitBanner);
    registerAsAdsListener();
}

void InitialScene::setConfiguration() {
    getDeviceToken();
    versionName = HostQueries::versionName(versionName);
    engine::logDebug(" callStaticStringMethod version Number...%s", versionName.c_str());
    deviceId = HostQueries::deviceId(deviceId);

    // An empty id would overwrite the account the server knows this device by, so it is never stored.
    if (!deviceId.empty()) {
        engine::SettingsStore& store = engine::Services::settings();
        store.deferText(keys::uniqueId.name, deviceId);
        store.deferText(keys::accountid.name, deviceId);
    } else {
        engine::log("menu: the host gave no device id; the stored account id stays");
    }

    if (!storage.getBoolForKey(keys::appInstalled)) writeFirstRunDefaults();
    seedDailyGates();

    // These three writes run on every start, not just the first. They also carry the deferred
    // device id and gate values to the file, so a durable write has to stay after
    // seedDailyGates().
    storage.setValueForKey(keys::currentVersion, versionName);
    storage.setValueForKey(keys::VPID, "");
    storage.setValueForKey(keys::devicetoken, deviceToken);
}

void InitialScene::getDeviceToken() {
    deviceToken = HostQueries::pushToken(deviceToken);
}

void InitialScene::writeFirstRunDefaults() {
    // Read here and written back unchanged further down; nothing in between touches this key, so a
    // picture chosen earlier survives the defaults.
    const std::string picture = storage.getValueForKey(keys::user_img_name);
    storage.setIntegerForKey(keys::availablechips, keys::availablechips.firstInt);
    storage.setIntegerForKey(keys::playergamewin, 0);
    storage.setIntegerForKey(keys::playedgame, 0);
    storage.setIntegerForKey(keys::playertoken, 0);
    // The colour and the name below are copied from settings stored under other keys, while most
    // of the other entries start from fixed values.
    storage.setIntegerForKey(keys::playerboxtype, storage.getIntegerForKey(keys::MULTIPLAYER_COLOR));
    storage.setValueForKey(keys::playername, storage.getValueForKey(keys::GET_USERNAME));
    storage.setValueForKey(keys::playercountry, "");
    storage.setValueForKey(keys::ludolatestversion, "");
    storage.setValueForKey(keys::ludoversionmessage, "");
    storage.setIntegerForKey(keys::ludoversionmessagevisibility, 0);
    storage.setValueForKey(keys::user_img_name, picture);
    storage.setBoolForKey(keys::sound, true);
    storage.setBoolForKey(keys::vibration, true);
    storage.setBoolForKey(keys::notification, true);
    storage.setIntegerForKey(keys::chipcount, 0);
    storage.setIntegerForKey(keys::room_private_mode, keys::room_private_mode.firstInt);
    storage.setValueForKey(keys::currentVersion, versionName);
    engine::logDebug("VERSION_CODE :- %s", versionName.c_str());
    // Set last, so a first run cut short before this point writes the defaults again at the next
    // start.
    storage.setBoolForKey(keys::appInstalled, true);
}

void InitialScene::seedDailyGates() {
    // Seeded with yesterday, so that both gates are open on the first day. These and the device id need no
    // sync each: they reach the file together with the next durable write, a few lines on.
    engine::SettingsStore& store = engine::Services::settings();
    // The year is kept beside the day of the year because the day number alone repeats: on 1
    // January, yesterday is the last day of the previous year.
    const CalendarDay yesterday = CalendarDay::yesterdayOf(engine::Clock::current().localTime());
    if (!store.getBool(keys::isSetSpinWheelData.name)) {
        store.deferBool(keys::isSetSpinWheelData.name, true);
        store.deferInt(keys::bonustime.name, yesterday.dayOfYear);
        store.deferInt(keys::bonusyear.name, yesterday.year);
        engine::logDebug("previos time : %d", store.getInt(keys::bonustime.name));
    }
    // Has its own flag, so the spin wheel and the daily bonus are each seeded once, whatever the
    // state of the other.
    if (!store.getBool(keys::isSetDailyBonusData.name)) {
        store.deferBool(keys::isSetDailyBonusData.name, true);
        store.deferInt(keys::dailyBonustime.name, yesterday.dayOfYear);
        store.deferInt(keys::dailyBonusyear.name, yesterday.year);
        store.deferInt(keys::bonusId.name, keys::bonusId.firstInt);
    }
}

void InitialScene::playSoundOnce(const std::string& file) {
    if (!storage.getBoolForKey(keys::sound)) return;
    engine::Services::sound().play(file, false, 1.0f, 0.0f, 1.0f);
}

void InitialScene::pauseBackgroundMusic() {
    if (!storage.getBoolForKey(keys::sound)) return;
    engine::Services::sound().pauseBackgroundMusic();
}

// With the sound setting off this does nothing, so music that init() paused stays paused and
// callers need not check the setting first.
void InitialScene::resumeBackgroundMusic() {
    if (!storage.getBoolForKey(keys::sound)) return;
    engine::Services::sound().resumeBackgroundMusic();
    engine::logDebug("resume.......");
}

void InitialScene::checkInternetAvailable() {
    // A snapshot: isOnlineNow() returns this stored answer without asking the host again, so code
    // that needs the current state calls this method first.
    isOnline = HostQueries::isConnectionFast();
}

void InitialScene::renderToastLayout(const std::string& text) {
    renderToastLayout(text, 0.2f * visibleSize.height);
}

void InitialScene::renderToastLayout(const std::string& text, float y) {
    // A toast that arrives while another is still showing is dropped.
    if (childByTag(kTagToast)) return;
    const float width = 0.5f * visibleSize.width;
    engine::LayerColor* layer = engine::LayerColor::create(kToastColour, width, kToastHeight);
    // Centres the toast: on a visible width of 800 it is 400 wide and starts at x = 200.
    layer->setPosition(visibleSize.width / 2 - width / 2, y);
    layer->setOpacity(kToastColour.a);
    engine::Label* label = engine::Label::create(text, kFont, kToastFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    // Relative to the toast, not the screen: with a width of 400 the label's centre sits at (200,
    // 16).
    label->setPosition(width / 2, kToastHeight / 2);
    label->setTextColor({255, 255, 255, 255});
    label->enableBold();
    layer->addChild(label);
    // This tag is what the check at the top looks for; without it, toasts would pile up on each
    // other.
    layer->setTag(kTagToast);
    addChild(layer, kToastZ);
    toastLayer = layer;
    toastLabel = label;
    // The toast removes itself after one second, which turns both weak members null and lets the
    // next toast through.
    layer->runAction(
        engine::actions::sequence(engine::actions::delay(kToastSeconds), engine::actions::removeSelf()));
}

void InitialScene::menuCloseCallback(engine::Node* /*sender*/) {
    engine::Stage::current().end();
}

void InitialScene::keepPageDim(engine::WeakRef<engine::LayerColor>& own, engine::LayerColor* dim) {
    // Two references to one layer: when a second page opens, dimLayer moves on to that page's
    // layer while OWN still finds the first.
    own = dim;
    dimLayer = dim;
}

engine::Label* InitialScene::addShadowedTitle(const std::string& text, float fontSize, engine::Vec2 position,
                                              engine::ui::Layout* parent) const {
    return PageFrame::addTitle(*utilities, parent, text, fontSize, position);
}

// --- what every page asks of the menu

Utilities& InitialScene::pageBuilder() {
    return *utilities;
}

engine::Size InitialScene::pageVisibleSize() const {
    return visibleSize;
}

engine::Vec2 InitialScene::pageVisibleOrigin() const {
    return visibleOrigin;
}

engine::Node& InitialScene::menuNode() {
    return *this;
}

void InitialScene::playPageSound(const std::string& file) {
    playSoundOnce(file);
}

void InitialScene::pausePageMusic() {
    pauseBackgroundMusic();
}

void InitialScene::resumePageMusic() {
    resumeBackgroundMusic();
}

void InitialScene::setMenuButtonsTouch(bool enabled) {
    setMenuButtonsTouchEnabled(enabled);
}

void InitialScene::showBottomBar() {
    if (engine::ui::Layout* bar = bottomLayout.get()) bar->setVisible(true);
}

// --- kit registrations

void InitialScene::registerAsAdsListener() {
    kits::Kits::ads().setListener(this);
}

void InitialScene::removeAsAdsListener() {
    kits::Kits::ads().removeListenerIf(this);
}

void InitialScene::registerAsGamesServicesListener() {
    kits::Kits::gamesServices().setListener(this);
}

// Only registrations that still point at this menu go: a newer scene may already hold the kits.
void InitialScene::clearKitRegistrations() {
    // Called from the destructor, so that no kit is left holding a menu that is gone. It is
    // harmless for a kit this menu never registered with.
    kits::Kits::ads().removeListenerIf(this);
    kits::Kits::gamesServices().removeListenerIf(this);
    kits::Kits::social().removeListenerIf(this);
}

void InitialScene::prepareToLeave() {
    storeOwedPostCredits();
    // Does nothing unless a sync is waiting for its login; otherwise it stops the timer and
    // disconnects the client, freeing the connection for the next scene.
    abandonBalanceSync();
}

void InitialScene::replaceWithNewMenu() {
    prepareToLeave();
    // createScene() runs its menu's whole init() while this menu still exists, so the new menu
    // becomes the ads listener before this one is destroyed. That is why the destructor's clean-up
    // removes a registration only if it is still its own.
    engine::Stage::current().replaceScene(createScene());
}
