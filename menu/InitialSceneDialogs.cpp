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
#include "menu/PageFrame.h"
#include "menu/PlayerCountPage.h"
#include "menu/RulesPage.h"
#include "menu/SettingsPage.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kQuitDialogZ = 10;

void hideQuitBanner() {
    kits::Kits::ads().hide(app::kitnames::kQuitBanner);
}

void hideAndRemove(engine::Node* node) {
    if (!node) return;
    node->setVisible(false);
    node->removeFromParent();
}

}  // namespace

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

void InitialScene::renderQuitLayout(engine::Size size, engine::Vec2 origin) {
    const float w = size.width;
    const float h = size.height;
    removeChildByTag(kTagQuitDim);

    // The dialog takes its height from its board below.
    const PageFrame frame = PageFrame::open(
        *this, visibleSize, visibleOrigin,
        {{}, {origin.x + w / 2, origin.y + 0.48f * h}, engine::Vec2{0.5f, 0.5f}}, kQuitDialogZ, kTagQuitDim);
    Layout* dialog = frame.page;
    dialog->setTouchEnabled(true);
    quitDimLayer = frame.dim;
    quitLayout = dialog;

    engine::Sprite* board = utilities->addSpriteInLayout("selectcolor_bg.png", {}, dialog, 1);
    dialog->setContentSize({w, board->contentSize().height + 20});
    board->setPosition(dialog->contentSize().width / 2, dialog->contentSize().height / 2);
    engine::Sprite* header = utilities->addSpriteInLayout(
        "selectcolor_board.png", {board->position().x, board->position().y + board->contentSize().height / 2},
        dialog, 2);

    engine::Label* title = addShadowedTitle("EXIT", 40, header->position(), dialog);
    title->setLocalZOrder(3);
    engine::Label* message = utilities->addtitleLabelInLayout(
        "Do you want to quit?", kFont, 35, {board->position().x, header->position().y - 80}, {255, 0, 0, 255},
        dialog, 3);
    message->setAnchorPoint({0.5f, 0.5f});
    message->setOpacity(180);

    kits::Kits::ads().show(app::kitnames::kQuitBanner);

    const float buttonY = message->position().y - 170;
    auto answer = [&](const char* picture, const char* word, float x, int tag) {
        Button* button = utilities->addButtonInLayout(
            picture, word, kFont, 25, {x, buttonY}, kWhite, kWhite,
            [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); }, dialog, 3);
        button->setTag(tag);
    };
    answer("yes.png", "YES", board->position().x - 80, kTagQuitYes);
    answer("no.png", "NO", board->position().x + 80, kTagQuitNo);
}

void InitialScene::openQuitDialog() {
    // Only the first opening remembers the buttons: a second one would find them already switched off.
    if (!childByTag(kTagQuitDim)) {
        touchBeforeQuitDialog_.clear();
        for (Button* button : menuButtons())
            touchBeforeQuitDialog_.emplace_back(button, button->isTouchEnabled());
    }
    setMenuButtonsTouchEnabled(false);
    renderQuitLayout(visibleSize, visibleOrigin);
}

void InitialScene::closeQuitDialog() {
    hideQuitBanner();
    // The buttons go back to how they were, so a page left open under the dialog stays the only page.
    for (auto& [button, touchable] : touchBeforeQuitDialog_) {
        if (Button* existing = button.get()) existing->setTouchEnabled(touchable);
    }
    touchBeforeQuitDialog_.clear();
    hideAndRemove(quitLayout.get());
    hideAndRemove(quitDimLayer.get());
}

void InitialScene::cancelBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    const int tag = sender->tag();
    engine::logDebug("%d Cancel button tag :", tag);
    switch (tag) {
        case kTagQuitYes:
            hideQuitBanner();
            menuCloseCallback(sender);
            break;
        case kTagQuitNo:
            closeQuitDialog();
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
    if (childByTag(kTagMainView)) {
        openQuitDialog();
        return;
    }
    replaceWithNewMenu();
}
