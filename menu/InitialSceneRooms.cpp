// The stake rooms of an online match and the private rooms of play-with-friend: each page is its own node
// with its own touches; the menu opens them, forwards to them, and makes the hand-over to the online match.

#include "app/SettingsCatalogue.h"
#include "engine/core/Stage.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/PrivateRoomPage.h"
#include "menu/RoomCode.h"
#include "menu/RoomCodePage.h"
#include "menu/StakeRoomsPage.h"
#include "online/gamePlayScene.h"

namespace keys = app::keys;

// --- stake rooms

void InitialScene::renderRoomSelectionLayout(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    // The colour page's dim is a child of the menu with a tag of its own, so it is taken off here
    // before the stake rooms go up.
    removeChildByTag(menu::ColourPage::kTagDim);
    StakeRoomsPage* page = StakeRoomsPage::create(*this);
    addChild(page, StakeRoomsPage::kZOrder);
    dimLayer = page;
    stakeRoomsPage = page;
}

void InitialScene::roomSelectionPlayButtonClicked(Sender sender, Phase phase) {
    if (StakeRoomsPage* page = stakeRoomsPage.get()) page->roomSelectionPlayButtonClicked(sender, phase);
}

void InitialScene::ShopLayout_Cancel_click(Sender sender, Phase phase) {
    if (StakeRoomsPage* page = stakeRoomsPage.get()) page->ShopLayout_Cancel_click(sender, phase);
}

// The last step of an online match: by now the store must hold all the match scene is to know,
// since createScene() is given no arguments.
void InitialScene::handOverToOnlineMatch(bool stopMusic) {
    // startOnlineMatch has already done this; repeating it here means the hand-over does not
    // depend on its caller.
    removeAsAdsListener();
    clearKitRegistrations();
    prepareToLeave();
    engine::Stage::current().replaceScene(gamePlayScene::createScene());
    // With false the background music plays on into the match scene.
    if (stopMusic) {
        engine::Services::sound().stopBackgroundMusic();
    }
}

void InitialScene::openNotEnoughCoins() {
    OpenNotEnoughCoinView();
}

// --- private rooms

void InitialScene::renderPrivateGame(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    PrivateRoomPage* page = PrivateRoomPage::create(*this);
    addChild(page, PrivateRoomPage::kZOrder);
    dimLayer = page;
    privateRoomPage = page;
}

void InitialScene::loginCancelBtnClick(Sender sender, Phase phase) {
    if (PrivateRoomPage* page = privateRoomPage.get()) page->loginCancelBtnClick(sender, phase);
}

void InitialScene::CreateOrJoinRoomBtnClicked(Sender sender, Phase phase) {
    if (PrivateRoomPage* page = privateRoomPage.get()) page->CreateOrJoinRoomBtnClicked(sender, phase);
}

// Every value other than Create opens the join page.
void InitialScene::openCodePage(CodePage page) {
    if (page == CodePage::Create)
        renderCreateRoomLayout();
    else
        renderJoinRoomLayout();
}

void InitialScene::renderCreateRoomLayout() {
    // A stored 0 means there is no code yet. A first visit finds 0, generates a code and stores
    // it; a second visit finds that code and shows it again. The computer, local and online modes
    // write 0 to this key, so choosing one of them in between leads to a new code, while the
    // friend mode leaves it alone.
    int code = storage.getIntegerForKey(keys::room_private_code);
    if (code == 0) code = generateRoomCode();
    // Stored before the page is built, so the code the page is given and the one in the store
    // agree from the start.
    storage.setIntegerForKey(keys::room_private_code, code);
    RoomCodePage* page = RoomCodePage::create(*this, RoomCodePage::Kind::Create, code);
    addChild(page, RoomCodePage::kZOrder);
    dimLayer = page;
    roomCodePage = page;
}

void InitialScene::renderJoinRoomLayout() {
    // The player has yet to enter a code, so 0 is passed; the code in the store is neither read
    // nor changed here.
    RoomCodePage* page = RoomCodePage::create(*this, RoomCodePage::Kind::Join, 0);
    addChild(page, RoomCodePage::kZOrder);
    dimLayer = page;
    roomCodePage = page;
}

int InitialScene::generateRoomCode() {
    return RoomCode::generate();
}

void InitialScene::joinRoomBtnClicked(Sender sender, Phase phase) {
    // roomCodePage holds either kind of page, so these forwarders reach the create page or the
    // join page, whichever was opened last.
    if (RoomCodePage* page = roomCodePage.get()) page->joinRoomBtnClicked(sender, phase);
}

void InitialScene::backButtonClicked(Sender sender, Phase phase) {
    if (RoomCodePage* page = roomCodePage.get()) page->backButtonClicked(sender, phase);
}

void InitialScene::shareBtnClick(Sender sender, Phase phase) {
    if (RoomCodePage* page = roomCodePage.get()) page->shareBtnClick(sender, phase);
}

void InitialScene::openColourPage() {
    renderSelectColorLayout(visibleSize, visibleOrigin);
}

void InitialScene::leaveForNewMenu() {
    replaceWithNewMenu();
}

// Takes the same slot as the menu's own share button, so a share started from a page also reports
// to the menu.
void InitialScene::listenToShare() {
    shareListenerSlot_.take();
}
