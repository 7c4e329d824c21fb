// What the profile editor's touches do: the avatar, the name confirmed with GO, BACK, and the way in from
// the settings page; the page itself is a node of its own. Also the name fields' keyboard handling, which
// the local players' pages share.

#include <memory>
#include <sstream>
#include <utility>

#include "app/AvatarName.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/countryNames.h"
#include "engine/core/Stage.h"
#include "engine/platform/MemoryRelease.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LayerColor.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/CountryPicker.h"
#include "menu/InitialScene.h"
#include "menu/LocalPlayersPage.h"
#include "menu/ProfilePage.h"
#include "menu/SettingsPage.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

// Where a local players' page stands while a name field holds the keyboard, and after, as shares of the
// visible height.
constexpr float kPageYWithKeyboard = 0.15f;
constexpr float kPageYWithoutKeyboard = 0.07f;

// What the profile editor shows as it opens, from MENU's store. A web avatar is only fetched over a
// connection that works now.
menu::ProfilePage::Profile storedProfile(InitialScene& menu) {
    menu::ProfilePage::Profile profile;
    profile.avatar = menu.storage.getValueForKey(keys::user_img_name);
    if (AvatarName::isWebPicture(profile.avatar)) {
        menu.checkInternetAvailable();
        profile.webAvatarReachable = menu.isOnlineNow();
    }
    profile.country = countries::countryNumberOf(menu.storage.getValueForKey(keys::playercountry));
    // The name field starts empty until a profile has been completed once.
    engine::SettingsStore& store = engine::Services::settings();
    if (store.getBool(keys::isFirstLaunch.name)) profile.name = store.getText(keys::GET_USERNAME.name);
    return profile;
}

}  // namespace

void InitialScene::renderUserProfileLayout(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    // A page built again replaces the one before, so pages, backgrounds and pickers never pile up.
    removeProfilePage();
    // The editor's flag sheet is the largest picture of the menu: before it comes in, the fonts the texts
    // beneath were laid out with close (the editor opens again those it uses) and the heap pages freed
    // since go back.
    engine::FontLibrary::shared().closeAll();
    engine::MemoryRelease::returnFreedHeapPages();
    kits::Kits::ads().hide(app::kitnames::kMenuBanner);
    menu::ProfilePage::Handlers handlers;
    handlers.country = [this](Sender sender, Phase phase) { SelectCountryBtnClick(sender, phase); };
    handlers.nameEdited = [this](engine::ui::TextField* sender, engine::ui::TextFieldEvent event) {
        userNameEdit(sender, event);
    };
    profileLayout = menu::ProfilePage::open(*this, storedProfile(*this), std::move(handlers));
    loadFlagsInListView();
}

void InitialScene::openProfileEditor() {
    renderUserProfileLayout(visibleSize, visibleOrigin);
    if (menu::ProfilePage* page = profileLayout.get()) page->setVisible(true);
}

Layout* InitialScene::loadListViewItem(engine::ui::ListView* list, Utilities* /*builder*/, int first,
                                       int last) {
    return menu::ProfilePage::avatarRow(list, visibleOrigin, first, last, [this](Sender sender, Phase phase) {
        profileImageButtonClicked(sender, phase);
    });
}

std::vector<std::string> InitialScene::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    return split(text, separator, pieces);
}

std::vector<std::string>& InitialScene::split(const std::string& text, char separator,
                                              std::vector<std::string>& pieces) {
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
    return pieces;
}

void InitialScene::profileImageButtonClicked(Sender sender, Phase phase) {
    if (menu::ProfilePage* page = profileLayout.get()) page->profileImageButtonClicked(sender, phase);
}

void InitialScene::goBtnClick(Sender sender, Phase phase) {
    if (menu::ProfilePage* page = profileLayout.get()) page->goBtnClick(sender, phase);
}

void InitialScene::backBtnClick(Sender sender, Phase phase) {
    if (menu::ProfilePage* page = profileLayout.get()) page->backBtnClick(sender, phase);
}

void InitialScene::showToastAt(const std::string& text, float y) {
    renderToastLayout(text, y);
}

void InitialScene::leaveProfileEditor() {
    showMainMenuFromProfile();
    if (Layout* bar = topLayout.get()) bar->setVisible(true);
}

void InitialScene::endGame() {
    menuCloseCallback(this);
}

void InitialScene::editPlayerNameBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    if (sender->tag() != menu::SettingsPage::kTagProfileRow) return;
    openProfileEditor();
    if (Layout* bar = topLayout.get()) bar->setVisible(false);
    if (menu::SettingsPage* settings = settingsPage_.get()) settings->leaveForProfileEditor();
}

void InitialScene::showMainMenuFromProfile() {
    removeProfilePage();
    removeLoginPage();
    removeEarlierFrame();
    renderTopLayout(visibleSize, visibleOrigin);
    renderBottomlayout(visibleSize, visibleOrigin);
    renderUserlayout(visibleSize, visibleOrigin);
    renderMainView(visibleSize, visibleOrigin);
    if (Layout* view = mainViewLayout.get()) view->setVisible(true);
    releaseProfilePictures();
}

void InitialScene::releaseProfilePictures() {
    // The main menu shows none of the flags and avatars the profile page and its picker offered: once
    // their nodes have gone, at the end of the frame, the pictures, the pages of their labels and the fonts
    // of the picker's names leave memory (the chosen avatar stays with the user panel that shows it).
    countries::unloadFlagSheet();
    engine::Stage& stage = engine::Stage::current();
    auto hook = std::make_shared<engine::Stage::HookId>(0);
    // The second frame from here is past the end of this one, whether this runs in a frame or before it.
    auto framesToWait = std::make_shared<int>(2);
    *hook = stage.addFrameHook([hook, framesToWait](float) {
        if (--*framesToWait > 0) return;
        engine::MemoryRelease::releaseUnusedPictures();
        engine::FontLibrary::shared().closeAll();
        engine::MemoryRelease::returnFreedHeapPages();
        engine::Stage::current().removeFrameHook(*hook);
    });
}

void InitialScene::removeProfilePage() {
    if (menu::ProfilePage* page = profileLayout.get()) page->close();
    if (menu::CountryPicker* picker = countryPicker_.get()) picker->removeFromParent();
}

void InitialScene::removeEarlierFrame() {
    // The profile page opened from the settings page lies over the frame it came from; the frame built
    // after it takes that one's place, buttons and name included.
    for (engine::Node* node :
         {static_cast<engine::Node*>(topLayout.get()), static_cast<engine::Node*>(userLayout.get()),
          static_cast<engine::Node*>(bottomLayout.get()), static_cast<engine::Node*>(mainViewLayout.get())}) {
        if (node) node->removeFromParent();
    }
    const std::vector<engine::Node*> children = this->children();
    for (engine::Node* child : children) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->describePicture() == "background.png") sprite->removeFromParent();
    }
}

void InitialScene::userNameEdit(engine::ui::TextField* /*sender*/, engine::ui::TextFieldEvent event) {
    switch (event) {
        case engine::ui::TextFieldEvent::Attach:
            keyboardWillShow({});
            break;
        case engine::ui::TextFieldEvent::Detach:
            keyboardWillHide({});
            break;
        default:
            break;
    }
}

void InitialScene::keyboardWillShow(const std::any& /*info*/) {
    if (keyboardShown) return;
    // The field that attached has already turned text input on, which is how the soft keyboard opens here.
    if (engine::Node* page = localPlayersPageOnScreen())
        page->setPosition(page->position().x, kPageYWithKeyboard * visibleSize.height);
    keyboardShown = true;
}

void InitialScene::keyboardWillHide(const std::any& /*info*/) {
    if (!keyboardShown) return;
    if (engine::Node* page = localPlayersPageOnScreen())
        page->setPosition(page->position().x, kPageYWithoutKeyboard * visibleSize.height);
    keyboardShown = false;
}

engine::Node* InitialScene::localPlayersPageOnScreen() const {
    for (int tag : {menu::LocalPlayersPage::kTagTwoPlayers, menu::LocalPlayersPage::kTagThreePlayers,
                    menu::LocalPlayersPage::kTagFourPlayers}) {
        if (engine::Node* page = childByTag(tag)) return page;
    }
    return nullptr;
}
