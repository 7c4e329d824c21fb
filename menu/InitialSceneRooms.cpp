// The stake rooms of an online match and the private rooms of play-with-friend: each page is its own
// node; the menu forwards to it and makes the hand-over to the online match.

#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/SnapshotShare.h"
#include "engine/core/Stage.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/TextField.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/MenuConfiguration.h"
#include "menu/PrivateRoomPage.h"
#include "menu/RoomCode.h"
#include "menu/RoomCodePage.h"
#include "menu/StakeRoomsPage.h"
#include "online/gamePlayScene.h"

namespace keys = app::keys;

namespace {

constexpr const char* kInviteText = "Let's Play Pawnloom! Join private room using code : ";

}  // namespace

// --- stake rooms

void InitialScene::renderRoomSelectionLayout(engine::Size size, engine::Vec2 origin) {
    removeChildByTag(menu::ColourPage::kTagDim);
    StakeRoomsPage* page = StakeRoomsPage::create(
        *utilities, size, origin,
        [this](Sender sender, Phase phase) { roomSelectionPlayButtonClicked(sender, phase); },
        [this](Sender sender, Phase phase) { ShopLayout_Cancel_click(sender, phase); });
    addChild(page, StakeRoomsPage::kZOrder);
    dimLayer = page;
    stakeRoomsPage = page;
    roomLayout = page->roomLayout();
}

void InitialScene::roomSelectionPlayButtonClicked(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    const int room = StakeRoomsPage::roomOfTag(sender->tag());
    if (room < 0) return;
    // The balance is checked against this room's own fee first: a room the player cannot pay leaves the
    // stored room as it was.
    const bool enough = storage.getIntegerForKey(keys::availablechips) >= StakeRoomsPage::entryFee(room);
    KitCalls::logClick(app::kitnames::kStakeRooms[room]);
    if (!enough) {
        OpenNotEnoughCoinView();
        return;
    }
    storage.setIntegerForKey(keys::goldenRoomKey, room);
    handOverToOnlineMatch(false);
}

void InitialScene::ShopLayout_Cancel_click(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    if (!childByTag(StakeRoomsPage::kTagDim)) return;
    removeChildByTag(StakeRoomsPage::kTagDim);
    setMenuButtonsTouchEnabled(true);
}

void InitialScene::handOverToOnlineMatch(bool stopMusic) {
    removeAsAdsListener();
    clearKitRegistrations();
    prepareToLeave();
    engine::Stage::current().replaceScene(gamePlayScene::createScene());
    if (stopMusic) {
        engine::Services::sound().stopBackgroundMusic();
    }
}

// --- private rooms

void InitialScene::renderPrivateGame(engine::Size size, engine::Vec2 origin) {
    PrivateRoomPage* page = PrivateRoomPage::create(
        *utilities, size, origin,
        [this](Sender sender, Phase phase) { CreateOrJoinRoomBtnClicked(sender, phase); },
        [this](Sender sender, Phase phase) { loginCancelBtnClick(sender, phase); });
    addChild(page, PrivateRoomPage::kZOrder);
    dimLayer = page;
    privateRoomPage = page;
}

void InitialScene::loginCancelBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    if (sender->tag() != PrivateRoomPage::kTagClose) return;
    if (PrivateRoomPage* page = privateRoomPage.get()) page->close();
    setMenuButtonsTouchEnabled(true);
}

void InitialScene::CreateOrJoinRoomBtnClicked(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    const int tag = sender->tag();
    if (tag != PrivateRoomPage::kTagCreate && tag != PrivateRoomPage::kTagJoin) return;
    if (PrivateRoomPage* page = privateRoomPage.get()) page->removeFromParent();
    if (tag == PrivateRoomPage::kTagCreate) {
        renderCreateRoomLayout();
        storage.setIntegerForKey(keys::room_private_mode, 0);
    } else {
        renderJoinRoomLayout();
        storage.setIntegerForKey(keys::room_private_mode, 1);
    }
}

RoomCodePage::Handlers InitialScene::roomCodeHandlers() {
    RoomCodePage::Handlers handlers;
    handlers.proceed = [this](Sender sender, Phase phase) { joinRoomBtnClicked(sender, phase); };
    handlers.back = [this](Sender sender, Phase phase) { backButtonClicked(sender, phase); };
    handlers.share = [this](Sender sender, Phase phase) { shareBtnClick(sender, phase); };
    return handlers;
}

void InitialScene::renderCreateRoomLayout() {
    int code = storage.getIntegerForKey(keys::room_private_code);
    if (code == 0) code = generateRoomCode();
    storage.setIntegerForKey(keys::room_private_code, code);
    RoomCodePage* page = RoomCodePage::create(RoomCodePage::Kind::Create, *utilities, visibleSize,
                                              visibleOrigin, code, roomCodeHandlers());
    addChild(page, RoomCodePage::kZOrder);
    dimLayer = page;
    roomCodePage = page;
}

void InitialScene::renderJoinRoomLayout() {
    RoomCodePage* page = RoomCodePage::create(RoomCodePage::Kind::Join, *utilities, visibleSize,
                                              visibleOrigin, 0, roomCodeHandlers());
    addChild(page, RoomCodePage::kZOrder);
    dimLayer = page;
    roomCodePage = page;
    joinMessageLabel = page->joinMessageLabel();
    joinCodeField = page->joinCodeField();
}

int InitialScene::generateRoomCode() {
    return RoomCode::generate();
}

void InitialScene::joinRoomBtnClicked(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    if (storage.getIntegerForKey(keys::room_private_mode) == 1) {
        engine::ui::TextField* field = joinCodeField.get();
        if (!field) return;
        field->detachWithIME();
        const std::string typed = field->text();
        if (typed.empty()) return;
        const std::optional<int> code = RoomCode::parse(typed);
        if (!code) {
            // Digits that make 0 are no code at all (0 would seat the player with a stranger): the page
            // asks for the room's code again rather than for digits.
            if (engine::Label* message = joinMessageLabel.get())
                message->setString(RoomCode::isDigits(typed) ? RoomCodePage::kJoinPrompt
                                                             : RoomCodePage::kDigitsOnly);
            return;
        }
        storage.setIntegerForKey(keys::room_private_code, *code);
    }
    if (RoomCodePage* page = roomCodePage.get()) page->removeFromParent();
    renderSelectColorLayout(visibleSize, visibleOrigin);
}

void InitialScene::backButtonClicked(Sender /*sender*/, Phase phase) {
    // The first touch acts, without waiting for the release; the rest of that touch finds the menu gone.
    if (phase != Phase::Began || leavingForNewMenu_) return;
    leavingForNewMenu_ = true;
    kits::Kits::ads().hide(app::kitnames::kMenuBanner);
    replaceWithNewMenu();
}

void InitialScene::shareBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    const int code = storage.getIntegerForKey(keys::room_private_code);
    app::snapshotshare::share(kInviteText + std::to_string(code), menuconfig::kShareTitle, "");
    shareListenerSlot_.take();
}
