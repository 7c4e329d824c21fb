// What the settings page's buttons and switches do: the profile editor, the stored sound and vibration,
// the privacy-policy link; the page itself is a node of its own.

#include <utility>

#include "app/SettingsCatalogue.h"
#include "engine/render/LayerColor.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Switch.h"
#include "menu/InitialScene.h"
#include "menu/MenuConfiguration.h"
#include "menu/SettingsPage.h"

namespace keys = app::keys;
using engine::ui::Layout;

void InitialScene::settingBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    switch (sender->tag()) {
        case kTagSettings:
            renderSettinglayout(visibleSize, visibleOrigin);
            if (Layout* page = settingsLayout.get()) page->setVisible(true);
            setMenuButtonsTouchEnabled(false);
            break;
        case menu::SettingsPage::kTagPrivacy:
            engine::Services::urls().open(menuconfig::kPrivacyPolicyUrl);
            break;
        default:
            break;
    }
}

void InitialScene::renderSettinglayout(engine::Size size, engine::Vec2 origin) {
    menu::SettingsPage::Handlers handlers;
    handlers.close = [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); };
    handlers.editProfile = [this](Sender sender, Phase phase) { editPlayerNameBtnClick(sender, phase); };
    handlers.privacy = [this](Sender sender, Phase phase) { settingBtnClick(sender, phase); };
    handlers.switched = [this](engine::ui::Switch* sender) { switchChangedBtnClick(sender); };
    menu::SettingsPage* page = menu::SettingsPage::create(
        *utilities, size, origin,
        {storage.getBoolForKey(keys::sound), storage.getBoolForKey(keys::vibration)}, std::move(handlers));
    addChild(page, menu::SettingsPage::kZOrder);
    keepPageDim(settingsDim_, page);
    settingsLayout = page->page();
}

void InitialScene::switchChangedBtnClick(engine::ui::Switch* sender) {
    // Played before the change is stored, so it is heard only while sound was on.
    playSoundOnce(kClickSound);
    const bool on = sender->isOn();
    switch (sender->tag()) {
        case menu::SettingsPage::kTagSoundSwitch:
            storage.setBoolForKey(keys::sound, on);
            if (on) {
                resumeBackgroundMusic();
                engine::logDebug("resume3");
            } else {
                engine::Services::sound().pauseBackgroundMusic();
            }
            break;
        case menu::SettingsPage::kTagVibrationSwitch:
            storage.setBoolForKey(keys::vibration, on);
            break;
        default:
            break;
    }
}

void InitialScene::closeSettingsPage() {
    engine::LayerColor* dim = settingsDim_.get();
    if (dim) dim->setVisible(false);
    if (Layout* page = settingsLayout.get()) {
        page->setVisible(false);
        page->removeFromParent();
    }
    if (dim) dim->removeFromParent();
    setMenuButtonsTouchEnabled(true);
}
