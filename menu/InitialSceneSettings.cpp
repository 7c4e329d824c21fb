// The settings page opens from the bottom bar; what its switches and links do is the page's own.

#include <utility>

#include "engine/ui/Button.h"
#include "menu/InitialScene.h"
#include "menu/SettingsPage.h"

// Serves two senders: the settings button of the menu, and the privacy link of the page, which
// comes back here through handlers.privacy. Other tags do nothing.
void InitialScene::settingBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    switch (sender->tag()) {
        case kTagSettings:
            renderSettinglayout(visibleSize, visibleOrigin);
            // Building the page and showing it are separate steps, so renderSettinglayout alone is
            // not enough to open it.
            if (menu::SettingsPage* page = settingsPage_.get()) page->show();
            setMenuButtonsTouchEnabled(false);
            break;
        case menu::SettingsPage::kTagPrivacy:
            if (menu::SettingsPage* page = settingsPage_.get()) page->openPrivacyPolicy();
            break;
        default:
            break;
    }
}

void InitialScene::renderSettinglayout(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    menu::SettingsPage::Handlers handlers;
    handlers.close = [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); };
    // editPlayerNameBtnClick acts only on a sender tagged kTagProfileRow, so the page's row must
    // carry that tag.
    handlers.editProfile = [this](Sender sender, Phase phase) { editPlayerNameBtnClick(sender, phase); };
    handlers.privacy = [this](Sender sender, Phase phase) { settingBtnClick(sender, phase); };
    menu::SettingsPage* page = menu::SettingsPage::create(*this, std::move(handlers));
    addChild(page, menu::SettingsPage::kZOrder);
    dimLayer = page;
    // Set last, once the page is on the scene; the show() call, the privacy link and the switches
    // all reach the page through it.
    settingsPage_ = page;
}

void InitialScene::switchChangedBtnClick(engine::ui::Switch* sender) {
    if (menu::SettingsPage* page = settingsPage_.get()) page->switchChangedBtnClick(sender);
}

menu::SettingsPage* InitialScene::settingsPage() const {
    return settingsPage_.get();
}
