// The profile editor: display name, avatar and country, confirmed with GO; and the name fields' keyboard
// handling, which the local players' pages share.

#include <sstream>

#include "app/AvatarName.h"
#include "app/KitNames.h"
#include "app/RemoteSprite.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/InitialScene.h"
#include "menu/countryNames.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr int kProfileZ = 3;
constexpr float kAvatarScale = 1.3f;
constexpr float kWebAvatarRadiusShare = 0.65f;
constexpr int kCircleSegments = 300;
constexpr float kFlagScaleY = 1.2f;
constexpr float kAvatarRowHeight = 75;
// Where a local players' page stands while a name field holds the keyboard, and after, as shares of the
// visible height.
constexpr float kPageYWithKeyboard = 0.15f;
constexpr float kPageYWithoutKeyboard = 0.07f;

void fillVisibleArea(engine::Sprite* sprite, engine::Size area) {
    const engine::Size picture = sprite->contentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    sprite->setScaleX(area.width / picture.width);
    sprite->setScaleY(area.height / picture.height);
}

}  // namespace

void InitialScene::renderUserProfileLayout(engine::Size size, engine::Vec2 origin) {
    // A page built again replaces the one before, so pages, backgrounds and pickers never pile up.
    removeProfilePage();
    const float W = size.width;
    const float H = size.height;
    Layout* page = Layout::create();
    page->setLayoutType(engine::ui::LayoutType::Absolute);
    page->setContentSize({0.9f * W, 0.8f * H});
    page->setAnchorPoint({0.5f, 0.5f});
    page->setPosition(origin.x + W / 2, origin.y + 0.5f * H);
    page->setVisible(false);
    profileLayout = page;
    const float w = page->contentSize().width;
    const float h = page->contentSize().height;

    kits::Kits::ads().hide(app::kitnames::kMenuBanner);
    addProfileAvatar(page);

    engine::Sprite* nameBox = utilities->addSpriteInLayout("username.png", {0.65f * w, 0.9f * h}, page, 2);
    Button* country = utilities->addButtonInLayout(
        "flag_bg.png", "India", kFont, 20, {nameBox->position().x - 65, nameBox->position().y + 100}, kWhite,
        kWhite, [this](Sender sender, Phase phase) { SelectCountryBtnClick(sender, phase); }, page, 2);
    countryButton = country;
    const std::string storedCountry = storage.getValueForKey(keys::playercountry);
    const int number = countries::countryNumberOf(storedCountry);
    showCountryName(country, countryNames[static_cast<size_t>(number)]);

    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(countries::kFlagSheet,
                                                               countries::kFlagTexture);
    engine::Sprite* flag = engine::Sprite::createWithSpriteFrameName(countries::shownFlagFrame(number));
    flag->setScaleY(kFlagScaleY);
    flag->setPosition(country->position().x - 155, country->position().y);
    page->addChild(flag, 3);
    countryFlag = flag;

    addProfileName(page, nameBox);
    goButton = utilities->addButtonInLayout(
        "usergo.png", "GO", kFont, 28, {0.28f * w, 0.15f * h}, kWhite, kWhite,
        [this](Sender sender, Phase phase) { goBtnClick(sender, phase); }, page, 2);
    utilities->addButtonInLayout(
        "userback.png", "BACK", kFont, 28, {0.75f * w, 0.15f * h}, kWhite, kWhite,
        [this](Sender sender, Phase phase) { backBtnClick(sender, phase); }, page, 2);
    addChild(page, kProfileZ);

    addAvatarChooser(page);
    engine::Sprite* background =
        utilities->addSprite("background.png", {origin.x + W / 2, origin.y + H / 2}, this, 1);
    fillVisibleArea(background, size);
    profileBackground_ = background;
    loadFlagsInListView();
}

void InitialScene::addProfileAvatar(Layout* page) {
    const engine::Vec2 at{0.2f * page->contentSize().width, 0.9f * page->contentSize().height};
    std::string picture = storage.getValueForKey(keys::user_img_name);
    if (picture.empty()) picture = AvatarName::kPlaceholder;
    if (AvatarName::isWebPicture(picture)) {
        checkInternetAvailable();
        if (isOnline) addWebAvatar(page, picture, at);
        // The local placeholder always lies underneath a web picture.
        picture = AvatarName::kPlaceholder;
    } else {
        picture = AvatarName::localPicture(picture);
    }
    engine::Sprite* avatar = utilities->addSpriteInLayout(picture, at, page, 1);
    avatar->setAnchorPoint({0.5f, 0.5f});
    avatar->setScale(kAvatarScale);
    profileAvatar = avatar;
}

void InitialScene::addWebAvatar(Layout* page, const std::string& url, engine::Vec2 at) {
    RemoteSprite* web = RemoteSprite::createWithURL(url, AvatarName::kPlaceholder);
    if (!web) return;
    web->setAnchorPoint({0.5f, 0.5f});
    web->setScale(kAvatarScale);
    profileRemoteAvatar = web;
    engine::DrawNode* circle = engine::DrawNode::create();
    engine::ClippingNode* clip = engine::ClippingNode::create(circle);
    clip->setPosition(at);
    clip->setAlphaThreshold(1.0f);
    const engine::Vec2 centre{clip->contentSize().width / 2, clip->contentSize().height / 2};
    circle->drawSolidCircle(centre, kWebAvatarRadiusShare * web->boundingBox().size.width, 0, kCircleSegments,
                            kWhiteText);
    web->setPosition(centre);
    clip->addChild(web);
    clip->setTag(kTagWebAvatar);
    page->addChild(clip, 2);
}

void InitialScene::addProfileName(Layout* page, engine::Sprite* nameBox) {
    engine::ui::TextField* field =
        utilities->addTextFieldInLayout("ENTER YOUR NAME", "", kFont, 18, kWhite,
                                        {nameBox->position().x - 30, nameBox->position().y}, page, 2);
    engine::SettingsStore& store = engine::Services::settings();
    if (store.getBool(keys::isFirstLaunch.name)) field->setString(store.getText(keys::GET_USERNAME.name));
    field->setTextAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    field->setPlaceholderColor(kWhiteText);
    // The length first: switched on while still zero, the limit would wipe the stored name.
    field->setMaxLength(kProfileNameLength);
    field->setMaxLengthEnabled(true);
    field->setContentSize({nameBox->contentSize().width + 20, nameBox->contentSize().height});
    field->setEventCallback([this](engine::ui::TextField* sender, engine::ui::TextFieldEvent event) {
        userNameEdit(sender, event);
    });
    field->setTag(kTagProfileName);
    nameTextField = field;
}

void InitialScene::addAvatarChooser(Layout* page) {
    const float w = page->contentSize().width;
    const float h = page->contentSize().height;
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setGravity(engine::ui::Gravity::CenterHorizontal);
    list->setContentSize({0.9f * w, 0.5f * h});
    list->setPosition(0.05f * w, 0.25f * h);
    list->setClippingEnabled(false);
    list->setItemsMargin(5);
    for (int first = 1; first <= AvatarName::kBundledCount; first += 4)
        list->pushBackItem(loadListViewItem(list, utilities, first, first + 3));
    page->addChild(list, 2);
}

Layout* InitialScene::loadListViewItem(engine::ui::ListView* list, Utilities* /*builder*/, int first,
                                       int last) {
    Layout* row = Layout::create();
    row->setLayoutType(engine::ui::LayoutType::Horizontal);
    row->setContentSize({0.85f * list->contentSize().width, visibleOrigin.y + kAvatarRowHeight});
    for (int number = first; number <= last; ++number) {
        const std::string picture = AvatarName::bundledPicture(number);
        Button* button = Button::create(picture);
        button->setName(picture);
        button->setLayoutParameter({engine::ui::Gravity::CenterVertical, {5, 0, 5, 0}});
        button->setTouchCallback(
            [this](Sender sender, Phase phase) { profileImageButtonClicked(sender, phase); });
        row->addChild(button);
    }
    return row;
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
    if (phase != Phase::Ended) return;
    // A web picture stays the avatar until it is replaced elsewhere; the bundled ones cannot override it.
    if (AvatarName::isWebPicture(storage.getValueForKey(keys::user_img_name))) return;
    const std::string picture = sender->name();
    storage.setValueForKey(keys::user_img_name, picture);
    if (engine::Sprite* avatar = profileAvatar.get()) avatar->setTexture(picture);
}

void InitialScene::goBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    engine::ui::TextField* field = nameTextField.get();
    if (field && field->isAttached()) field->detachWithIME();
    const std::string name = field ? field->text() : std::string();
    if (name.empty()) {
        // GO and BACK stand where a toast usually shows: this one shows just above them, not on them.
        constexpr float kToastGap = 8;
        Button* go = goButton.get();
        if (go)
            renderToastLayout(kEmptyNameToast, go->worldBoundingBox().maxY() + kToastGap);
        else
            renderToastLayout(kEmptyNameToast);
        return;
    }
    storage.setValueForKey(keys::GET_USERNAME, name);
    showMainMenuFromProfile();
    if (Layout* bar = topLayout.get()) bar->setVisible(true);
    engine::SettingsStore& store = engine::Services::settings();
    if (!store.getBool(keys::isFirstLaunch.name)) store.setBool(keys::isFirstLaunch.name, true);
    store.setBool(keys::isLogin.name, true);
}

void InitialScene::backBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    // Without a profile there is no menu to go back to.
    if (!engine::Services::settings().getBool(keys::isFirstLaunch.name)) {
        menuCloseCallback(sender);
        return;
    }
    showMainMenuFromProfile();
}

void InitialScene::editPlayerNameBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    if (sender->tag() != kTagProfileRow) return;
    renderUserProfileLayout(visibleSize, visibleOrigin);
    if (Layout* page = profileLayout.get()) page->setVisible(true);
    if (Layout* settings = settingsLayout.get()) settings->setVisible(false);
    if (Layout* bar = topLayout.get()) bar->setVisible(false);
    if (engine::LayerColor* dim = settingsDim_.get()) {
        dim->setVisible(false);
        dim->removeFromParent();
    }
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
}

void InitialScene::removeProfilePage() {
    if (engine::ui::TextField* field = nameTextField.get(); field && field->isAttached())
        field->detachWithIME();
    for (engine::Node* node : {static_cast<engine::Node*>(profileLayout.get()),
                               static_cast<engine::Node*>(profileBackground_.get()),
                               static_cast<engine::Node*>(countryPanel.get())}) {
        if (node) node->removeFromParent();
    }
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
    for (int tag : {kTagTwoPlayers, kTagThreePlayers, kTagFourPlayers}) {
        if (engine::Node* page = childByTag(tag)) return page;
    }
    return nullptr;
}
