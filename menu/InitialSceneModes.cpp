// The mode buttons, the player-count page of a match against the computer, and the hand-over: the keys
// each mode leaves in the store are all a match scene is told.

#include <array>
#include <utility>

#include "app/HostQueries.h"
#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/ScenePictures.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Preloader.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/LocalPlayersPage.h"
#include "menu/PageFrame.h"
#include "menu/PlayerCountPage.h"
#include "menu/PrivateRoomPage.h"
#include "menu/SequenceText.h"
#include "offline/offlineGamePlayScene.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

// The dim is a child of the menu, not of the page, so it stays up while the count buttons swap one
// page for another.
constexpr int kLocalDimZ = 5;

// One key a mode button stores and its value (0 or 1 for a flag).
struct StoredKey {
    // Null marks an unused slot. Rows that list fewer than eight keys are filled up with such
    // slots, and storeModeKeys stops at the first one.
    const app::SettingKey* key = nullptr;
    int value = 0;
};

// The keys each mode button leaves in the store, in the order they are written: they are all a match
// scene is told of the mode. A friend's match keeps the private room's code as an earlier private page
// left it.
struct ModeKeys {
    int modeTag;
    // Eight slots fit the longest row, the computer's; the local and online rows use seven and the
    // friend's six. A key added to the computer row needs a larger array.
    std::array<StoredKey, 8> keys;
};

// Short names that keep the table readable; each one is the address of a catalogue entry, so the
// key's type stays available when it is stored.
constexpr const app::SettingKey* kRoom = &keys::room_private_code;
constexpr const app::SettingKey* kComputer = &keys::hasVirtualPlayer;
constexpr const app::SettingKey* kOnline = &keys::hasmultiplayer;
constexpr const app::SettingKey* kPrivate = &keys::hasprivatemultiplayer;
constexpr const app::SettingKey* k2P = &keys::has2p;
constexpr const app::SettingKey* k3P = &keys::has3P;
constexpr const app::SettingKey* k4P = &keys::has4P;
// Written by the computer row alone, which resets the count to 2 each time that mode is chosen.
constexpr const app::SettingKey* kCount = &keys::selected_player_count_vs_computer;

// clang-format off
constexpr std::array<ModeKeys, 4> kModeKeys{{
    {InitialScene::kTagComputer, {{{kRoom, 0}, {kComputer, 1}, {kOnline, 0}, {k2P, 0}, {k4P, 0}, {k3P, 0}, {kPrivate, 0}, {kCount, 2}}}},
    {InitialScene::kTagLocal,    {{{kRoom, 0}, {k2P, 1}, {k4P, 0}, {k3P, 0}, {kComputer, 0}, {kOnline, 0}, {kPrivate, 0}}}},
    {InitialScene::kTagOnline,   {{{kRoom, 0}, {kComputer, 0}, {kOnline, 1}, {k2P, 0}, {k4P, 0}, {k3P, 0}, {kPrivate, 0}}}},
    {InitialScene::kTagFriend,   {{{kComputer, 0}, {kOnline, 0}, {kPrivate, 1}, {k2P, 0}, {k3P, 0}, {k4P, 0}}}},
}};
// clang-format on

void hideMenuBanner() {
    kits::Kits::ads().hide(app::kitnames::kMenuBanner);
}

void stopBackgroundMusic() {
    engine::Services::sound().stopBackgroundMusic();
}

}  // namespace

// One handler serves the four mode buttons and the PLAY buttons of the pages, and the sender's tag
// decides between them. The tags of the menu and those pages must therefore all differ; two equal
// case labels would not compile.
void InitialScene::playGameBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    removeAsAdsListener();
    playSoundOnce(kClickSound);
    switch (sender->tag()) {
        case kTagComputer:
            KitCalls::logClick(app::kitnames::kPlayWithComputer);
            chooseComputerMode();
            break;
        case kTagLocal:
            KitCalls::logClick(app::kitnames::kPlayLocalMode);
            chooseLocalMode();
            break;
        case kTagOnline:
            KitCalls::logClick(app::kitnames::kPlayOnlineMultiplayer);
            chooseOnlineMode();
            break;
        case kTagFriend:
            KitCalls::logClick(app::kitnames::kPlayWithFriend);
            chooseFriendMode();
            break;
        case menu::PlayerCountPage::kTagPlay:
            leaveCountPageForColours();
            break;
        // Both PLAY buttons can share one path because startMatch reads the mode from the store,
        // not from the button.
        case menu::ColourPage::kTagPlay:
        case menu::LocalPlayersPage::kTagPlay:
            startMatch();
            break;
        default:
            break;
    }
}

void InitialScene::chooseComputerMode() {
    // The colour page and the match are a few taps away: their pictures decode meanwhile.
    engine::Preloader::shared().preload(ScenePictures::colourPage());
    engine::Preloader::shared().preload(ScenePictures::offlineMatch());
    // Stored before the page is built, so whatever the page reads or changes in the store starts
    // from this mode's values.
    storeModeKeys(kTagComputer);
    renderPlayerSelectionLayout();
    setMenuButtonsTouchEnabled(false);
}

void InitialScene::chooseLocalMode() {
    engine::Preloader::shared().preload(ScenePictures::offlineMatch());
    storeModeKeys(kTagLocal);
    engine::LayerColor* dim = PageFrame::makeDim(visibleSize, visibleOrigin);
    addChild(dim, kLocalDimZ);
    // The dim has to be kept before the page opens, because openLocalPlayersPage hands localDim_
    // to the page it creates.
    keepPageDim(localDim_, dim);
    renderSelectTwoPlayersLayout(visibleSize, visibleOrigin);
    setMenuButtonsTouchEnabled(false);
    // The count buttons lock the page they open in selectPlayersBtnClick; this first two-seat page
    // does not come that way, so it is locked here.
    if (menu::LocalPlayersPage* page = localPage_.get()) page->lockOwnCountButton();
}

void InitialScene::chooseOnlineMode() {
    // The keys are written before the connection is tested, so they stay in the store when the
    // toast ends the attempt. The menu's buttons remain enabled in that case, and the next mode
    // button sets every mode flag anew.
    storeModeKeys(kTagOnline);
    if (!HostQueries::isConnectionFast()) {
        renderToastLayout(kNoInternet);
        return;
    }
    removeAsAdsListener();
    // The match is the colour page's PLAY or a stake room away: its pictures decode meanwhile. The other
    // modes never draw them.
    engine::Preloader::shared().preload(ScenePictures::colourPage());
    engine::Preloader::shared().preload(ScenePictures::onlineMatch());
    renderSelectColorLayout(visibleSize, visibleOrigin);
    setMenuButtonsTouchEnabled(false);
}

// The connection is not tested on the way in; startOnlineMatch does that when PLAY is pressed on
// the colour page.
void InitialScene::chooseFriendMode() {
    engine::Preloader::shared().preload(ScenePictures::onlineMatch());
    storeModeKeys(kTagFriend);
    renderPrivateGame(visibleSize, visibleOrigin);
    if (PrivateRoomPage* page = privateRoomPage.get()) page->showPage();
    setMenuButtonsTouchEnabled(false);
}

// Finds the row by its tag and writes its keys in order. For kTagLocal it writes seven values,
// with has2p the only one set to 1, and stops at the empty eighth slot. A tag without a row writes
// nothing.
void InitialScene::storeModeKeys(int modeTag) {
    for (const ModeKeys& mode : kModeKeys) {
        if (mode.modeTag != modeTag) continue;
        for (const StoredKey& stored : mode.keys) {
            if (!stored.key) break;
            // The key's own type picks the setter, so a table value of 0 is stored as a number for
            // an integer key and as false for the others.
            if (stored.key->type == app::SettingType::Int)
                storage.setIntegerForKey(*stored.key, stored.value);
            else
                storage.setBoolForKey(*stored.key, stored.value != 0);
        }
        return;
    }
}

void InitialScene::leaveCountPageForColours() {
    if (menu::PlayerCountPage* page = countPage_.get()) page->leaveForColours();
    renderSelectColorLayout(visibleSize, visibleOrigin);
}

// Either online flag leads to the online path. The computer and local rows clear both, so those
// modes fall through to the offline match.
void InitialScene::startMatch() {
    if (storage.getBoolForKey(keys::hasmultiplayer) || storage.getBoolForKey(keys::hasprivatemultiplayer)) {
        startOnlineMatch();
        return;
    }
    startOfflineMatch();
}

// The connection and the chips are checked before anything is taken down, so a refusal leaves the
// page and the banner where they were.
void InitialScene::startOnlineMatch() {
    if (!HostQueries::isConnectionFast()) {
        renderToastLayout(kNoInternet);
        return;
    }
    removeAsAdsListener();
    // A balance equal to the lowest fee passes; only a smaller one opens the coin view. The test
    // covers private matches as well.
    if (storage.getIntegerForKey(keys::availablechips) < kLowestEntryFee) {
        OpenNotEnoughCoinView();
        return;
    }
    hideMenuBanner();
    // A public match still needs a stake, so it goes to the room page first. A private one has no
    // stake page and is handed over directly, with goldenRoomKey set to 0.
    if (storage.getBoolForKey(keys::hasmultiplayer)) {
        renderRoomSelectionLayout(visibleSize, visibleOrigin);
        return;
    }
    storage.setIntegerForKey(keys::goldenRoomKey, 0);
    handOverToOnlineMatch(true);
}

void InitialScene::startOfflineMatch() {
    // Only a local match has seats and names to store from its page, and this must happen before
    // the scene that holds the page is replaced.
    if (!storage.getBoolForKey(keys::hasVirtualPlayer)) setTxtUsername();
    hideMenuBanner();
    clearKitRegistrations();
    // The menu gives up its registrations and prepares to leave while it is still the current
    // scene; the replacement comes after both. handOverToOnlineMatch keeps the same order.
    prepareToLeave();
    engine::Stage::current().replaceScene(offlineGamePlayScene::createScene());
    stopBackgroundMusic();
}

void InitialScene::renderPlayerSelectionLayout() {
    menu::PlayerCountPage::Handlers handlers;
    handlers.close = [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); };
    handlers.play = [this](Sender sender, Phase phase) { playGameBtnClick(sender, phase); };
    menu::PlayerCountPage* page = menu::PlayerCountPage::create(*this, std::move(handlers));
    addChild(page, menu::PlayerCountPage::kZOrder);
    // dimLayer and countPage_ refer to the same node: one is the menu's general handle on the page
    // on top, the other gives access to the page's own methods.
    dimLayer = page;
    countPage_ = page;
}

// Like the other forwarders, this ignores a touch that arrives when its page is no longer there.
void InitialScene::btnPlayerSelectionClicked(Sender sender, Phase phase) {
    if (menu::PlayerCountPage* page = countPage_.get()) page->btnPlayerSelectionClicked(sender, phase);
}

menu::PlayerCountPage* InitialScene::playerCountPage() const {
    return countPage_.get();
}

void InitialScene::setVirtualPlayerSequence(int human, int computer) {
    menu::ColourPage::setVirtualPlayerSequence(storage, human, computer);
}

void InitialScene::setSequencewithThreeVirtualPlayer(int a, int b, int c, int d) {
    menu::ColourPage::setSequencewithThreeVirtualPlayer(storage, a, b, c, d);
}
