// The shared close handler of the menu's pages, the quit dialog and the back key.

#include "app/KitNames.h"
#include "app/Utilities.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/ColourPage.h"
#include "menu/FreeCoinsPage.h"
#include "menu/InitialScene.h"
#include "menu/LocalPlayersPage.h"
#include "menu/MenuQuitDialog.h"
#include "menu/PageFrame.h"
#include "menu/PlayerCountPage.h"
#include "menu/RulesPage.h"
#include "menu/SettingsPage.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

void hideQuitBanner() {
    kits::Kits::ads().hide(app::kitnames::kQuitBanner);
}

}  // namespace

// The list is built afresh on each call from weak references, and buttons that don't exist at that
// moment are left out. It can hold up to thirteen entries or none; the pointers are meant for
// immediate use.
std::vector<Button*> InitialScene::menuButtons() const {
    std::vector<Button*> buttons;
    for (const engine::WeakRef<Button>* button :
         {&rateButton, &freeCoinButton, &closeButton, &leaderboardButton, &settingButton, &helpButton,
          &shareButton, &computerButton, &localButton, &onlineButton, &friendButton, &spinButton,
          &promoButton}) {
        if (Button* existing = button->get()) buttons.push_back(existing);
    }
    return buttons;
}

void InitialScene::setMenuButtonsTouchEnabled(bool enabled) {
    for (Button* button : menuButtons()) button->setTouchEnabled(enabled);
}

void InitialScene::renderQuitLayout(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    // Only the first opening remembers the buttons: a second one would find them already switched off.
    menu::MenuQuitDialog::TouchStates before;
    if (menu::MenuQuitDialog* open = quitDialog_.get(); open && open->parent() == this) {
        before = open->touchBefore();
    } else {
        for (Button* button : menuButtons()) before.emplace_back(button, button->isTouchEnabled());
    }
    removeChildByTag(menu::MenuQuitDialog::kTag);
    menu::MenuQuitDialog* dialog = menu::MenuQuitDialog::create(
        *this, [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); }, std::move(before));
    addChild(dialog, menu::MenuQuitDialog::kZOrder);
    quitDialog_ = dialog;
}

void InitialScene::openQuitDialog() {
    renderQuitLayout(visibleSize, visibleOrigin);
    setMenuButtonsTouchEnabled(false);
}

menu::MenuQuitDialog* InitialScene::quitDialog() const {
    return quitDialog_.get();
}

void InitialScene::cancelBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    const int tag = sender->tag();
    engine::logDebug("%d Cancel button tag :", tag);
    switch (tag) {
        case menu::MenuQuitDialog::kTagYes:
            hideQuitBanner();
            menuCloseCallback(sender);
            break;
        case menu::MenuQuitDialog::kTagNo:
            if (menu::MenuQuitDialog* dialog = quitDialog_.get()) dialog->close();
            break;
        case kTagCloseButton:
            openQuitDialog();
            break;
        case menu::SettingsPage::kTag:
            if (menu::SettingsPage* page = settingsPage_.get()) page->close();
            break;
        case RulesPage::kTag:
            if (RulesPage* page = helpPage_.get()) page->close();
            break;
        case FreeCoinsPage::kTagPanel:
            if (FreeCoinsPage* page = freeCoinsPage.get()) page->close();
            break;
        case menu::ColourPage::kTagClose:
            if (menu::ColourPage* page = colourPage_.get()) page->close();
            break;
        case menu::PlayerCountPage::kTagClose:
            if (menu::PlayerCountPage* page = countPage_.get()) page->close();
            break;
        case menu::LocalPlayersPage::kTagTwoPlayers:
        case menu::LocalPlayersPage::kTagThreePlayers:
        case menu::LocalPlayersPage::kTagFourPlayers:
            if (menu::LocalPlayersPage* page = localPage_.get(); page && page->tag() == tag) page->close();
            break;
        default:
            break;
    }
}

void InitialScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::kBackKeyCode) return;
    // The main view counts as present even with a page open above it, which is why the dialog
    // restores the recorded touches. Without the main view, the key replaces the scene with a new
    // menu.
    if (childByTag(kTagMainView)) {
        openQuitDialog();
        return;
    }
    replaceWithNewMenu();
}
