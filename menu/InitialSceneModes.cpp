// The mode buttons, the player-count page of a match against the computer, and the hand-over: the keys
// each mode leaves in the store are all a match scene is told.

#include <array>

#include "app/HostQueries.h"
#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/InitialScene.h"
#include "menu/PageFrame.h"
#include "menu/PrivateRoomPage.h"
#include "menu/SequenceText.h"
#include "offline/offlineGamePlayScene.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr int kPageDimZ = 10;
constexpr int kLocalDimZ = 5;

// One key a mode button stores and its value (0 or 1 for a flag).
struct StoredKey {
    const app::SettingKey* key = nullptr;
    int value = 0;
};

// The keys each mode button leaves in the store, in the order they are written: they are all a match
// scene is told of the mode. A friend's match keeps the private room's code as an earlier private page
// left it.
struct ModeKeys {
    int modeTag;
    std::array<StoredKey, 8> keys;
};

constexpr std::array<ModeKeys, 4> kModeKeys{{
    {InitialScene::kTagComputer,
     {{{&keys::room_private_code, 0},
       {&keys::hasVirtualPlayer, 1},
       {&keys::hasmultiplayer, 0},
       {&keys::has2p, 0},
       {&keys::has4P, 0},
       {&keys::has3P, 0},
       {&keys::hasprivatemultiplayer, 0},
       {&keys::selected_player_count_vs_computer, 2}}}},
    {InitialScene::kTagLocal,
     {{{&keys::room_private_code, 0},
       {&keys::has2p, 1},
       {&keys::has4P, 0},
       {&keys::has3P, 0},
       {&keys::hasVirtualPlayer, 0},
       {&keys::hasmultiplayer, 0},
       {&keys::hasprivatemultiplayer, 0}}}},
    {InitialScene::kTagOnline,
     {{{&keys::room_private_code, 0},
       {&keys::hasVirtualPlayer, 0},
       {&keys::hasmultiplayer, 1},
       {&keys::has2p, 0},
       {&keys::has4P, 0},
       {&keys::has3P, 0},
       {&keys::hasprivatemultiplayer, 0}}}},
    {InitialScene::kTagFriend,
     {{{&keys::hasVirtualPlayer, 0},
       {&keys::hasmultiplayer, 0},
       {&keys::hasprivatemultiplayer, 1},
       {&keys::has2p, 0},
       {&keys::has3P, 0},
       {&keys::has4P, 0}}}},
}};

void hideMenuBanner() {
    kits::Kits::ads().hide(app::kitnames::kMenuBanner);
}

void stopBackgroundMusic() {
    engine::Services::sound().stopBackgroundMusic();
}

}  // namespace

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
        case kTagCountPlay:
            leaveCountPageForColours();
            break;
        case kTagColourPlay:
        case kTagLocalPlay:
            startMatch();
            break;
        default:
            break;
    }
}

void InitialScene::chooseComputerMode() {
    storeModeKeys(kTagComputer);
    renderPlayerSelectionLayout();
    setMenuButtonsTouchEnabled(false);
}

void InitialScene::chooseLocalMode() {
    storeModeKeys(kTagLocal);
    engine::LayerColor* dim = PageFrame::makeDim(visibleSize, visibleOrigin);
    addChild(dim, kLocalDimZ);
    keepPageDim(localDim_, dim);
    renderSelectTwoPlayersLayout(visibleSize, visibleOrigin);
    setMenuButtonsTouchEnabled(false);
    // The count button of the page that is open takes no touch.
    if (Button* open = countButton2P.get()) open->setTouchEnabled(false);
}

void InitialScene::chooseOnlineMode() {
    storeModeKeys(kTagOnline);
    if (!HostQueries::isConnectionFast()) {
        renderToastLayout(kNoInternet);
        return;
    }
    removeAsAdsListener();
    renderSelectColorLayout(visibleSize, visibleOrigin);
    setMenuButtonsTouchEnabled(false);
}

void InitialScene::chooseFriendMode() {
    storeModeKeys(kTagFriend);
    renderPrivateGame(visibleSize, visibleOrigin);
    if (PrivateRoomPage* page = privateRoomPage.get()) page->showPage();
    setMenuButtonsTouchEnabled(false);
}

void InitialScene::storeModeKeys(int modeTag) {
    for (const ModeKeys& mode : kModeKeys) {
        if (mode.modeTag != modeTag) continue;
        for (const StoredKey& stored : mode.keys) {
            if (!stored.key) break;
            if (stored.key->type == app::SettingType::Int)
                storage.setIntegerForKey(*stored.key, stored.value);
            else
                storage.setBoolForKey(*stored.key, stored.value != 0);
        }
        return;
    }
}

void InitialScene::leaveCountPageForColours() {
    if (engine::LayerColor* dim = countDim_.get()) {
        if (engine::Node* page = dim->childByTag(kTagCountPage)) {
            page->removeFromParent();
            dim->removeFromParent();
        }
    }
    renderSelectColorLayout(visibleSize, visibleOrigin);
}

void InitialScene::startMatch() {
    if (storage.getBoolForKey(keys::hasmultiplayer) || storage.getBoolForKey(keys::hasprivatemultiplayer)) {
        startOnlineMatch();
        return;
    }
    startOfflineMatch();
}

void InitialScene::startOnlineMatch() {
    if (!HostQueries::isConnectionFast()) {
        renderToastLayout(kNoInternet);
        return;
    }
    removeAsAdsListener();
    if (storage.getIntegerForKey(keys::availablechips) < kLowestEntryFee) {
        OpenNotEnoughCoinView();
        return;
    }
    hideMenuBanner();
    if (storage.getBoolForKey(keys::hasmultiplayer)) {
        renderRoomSelectionLayout(visibleSize, visibleOrigin);
        return;
    }
    storage.setIntegerForKey(keys::goldenRoomKey, 0);
    handOverToOnlineMatch(true);
}

void InitialScene::startOfflineMatch() {
    if (!storage.getBoolForKey(keys::hasVirtualPlayer)) setTxtUsername();
    hideMenuBanner();
    clearKitRegistrations();
    abandonBalanceSync();
    engine::Stage::current().replaceScene(offlineGamePlayScene::createScene());
    stopBackgroundMusic();
}

void InitialScene::renderPlayerSelectionLayout() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    const float ox = visibleOrigin.x;
    const float oy = visibleOrigin.y;
    const PageFrame frame = PageFrame::open(*this, visibleSize, visibleOrigin,
                                            {{ox + 0.9f * W, oy + 0.43f * H},
                                             {ox + W / 2, oy + 0.48f * H},
                                             engine::Vec2{0.5f, 0.5f},
                                             kTagCountPage},
                                            kPageDimZ);
    Layout* page = frame.page;
    countLayout = page;
    keepPageDim(countDim_, frame.dim);

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    engine::Sprite* board =
        utilities->addSpriteInLayout("exitgameboard.png", {ox + 0.5f * pw, oy + 0.5f * ph}, page, 2);
    engine::Sprite* header = utilities->addSpriteInLayout(
        "Login_bg.png", {board->position().x, board->position().y + board->contentSize().height / 2}, page,
        2);
    addShadowedTitle("SELECT PLAYER", 28, {ox + header->position().x, oy + header->position().y}, page);
    pageCloseButton = addCloseButton(page, {ox + 0.983f * pw, oy + 0.95f * ph}, kTagCountClose);

    auto choice = [this](Sender sender, Phase phase) { btnPlayerSelectionClicked(sender, phase); };
    auto radio = [&](engine::Vec2 at, int tag) {
        Button* button = utilities->addButtonInLayout("blankRadio.png", "", kFont, 15, at, {255, 255, 255},
                                                      {255, 255, 255}, choice, page, 2);
        button->setTag(tag);
        return button;
    };
    auto label = [&](const char* title, Button* beside, int tag) {
        const engine::Vec2 at{beside->position().x + beside->contentSize().width + 50, beside->position().y};
        Button* button = utilities->addButtonInLayout("", title, kFont, 28, at, {0, 0, 0}, {255, 255, 255},
                                                      choice, page, 2);
        button->setTag(tag);
    };
    Button* two = radio({0.33f * pw, 0.7f * ph}, kTagTwoPlayerRadio);
    twoPlayerRadio = two;
    label("2 Player", two, kTagTwoPlayerRadio);
    Button* four =
        radio({0.33f * pw, two->position().y - 30 - two->contentSize().height}, kTagFourPlayerRadio);
    fourPlayerRadio = four;
    playerCountMarker =
        utilities->addSpriteInLayout("Game_User4_selected_single.png", two->position(), page, 2);
    label("4 Player", four, kTagFourPlayerRadio);
    addPageButton("Play_yellow.png", {ox + 0.5f * pw, oy + 0.3f * ph}, &InitialScene::playGameBtnClick, page,
                  kTagCountPlay);
}

void InitialScene::btnPlayerSelectionClicked(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    engine::Sprite* marker = playerCountMarker.get();
    if (sender->tag() == kTagTwoPlayerRadio) {
        if (marker && twoPlayerRadio) marker->setPosition(twoPlayerRadio->position());
        storage.setIntegerForKey(keys::selected_player_count_vs_computer, 2);
    } else if (sender->tag() == kTagFourPlayerRadio) {
        if (marker && fourPlayerRadio) marker->setPosition(fourPlayerRadio->position());
        storage.setIntegerForKey(keys::selected_player_count_vs_computer, 4);
    }
}

void InitialScene::setVirtualPlayerSequence(int human, int computer) {
    storage.setValueForKey(keys::VIRTUAL_PLAYER_SEQUENCE, SequenceText::ofColours({human, computer}));
}

void InitialScene::setSequencewithThreeVirtualPlayer(int a, int b, int c, int d) {
    storage.setValueForKey(keys::VIRTUAL_PLAYER_SEQUENCE, SequenceText::ofColours({a, b, c, d}));
}
