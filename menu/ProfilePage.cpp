/*
 * Lets the player pick an avatar, a country and a name, then hands the screen back to the menu.
 * open() works in a fixed order: the page's widgets, its place on the scene, the avatar chooser,
 * then a background that is the page's sibling, not its child. Avatar picks and GO write to
 * storage_, while country touches and name edits go to the caller's handlers. Widgets are held as
 * weak references and checked for null before later use. close() takes the background away
 * separately, because removing the page does not.
 */
#include "menu/ProfilePage.h"

#include <utility>

#include "app/AvatarName.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "app/countryNames.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/LayoutParameter.h"
#include "menu/ProfilePageHost.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr int kChildZ = 2;
constexpr float kAvatarScale = 1.3f;
constexpr float kWebAvatarRadiusShare = 0.65f;
constexpr int kCircleSegments = 300;
constexpr float kFlagScaleY = 1.2f;
constexpr float kAvatarRowHeight = 75;
constexpr int kAvatarsPerRow = 4;
// GO and BACK stand where a toast usually shows: the empty-name toast shows just above them, not on them.
constexpr float kToastGap = 8;

void fillVisibleArea(engine::Sprite* sprite, engine::Size area) {
    const engine::Size picture = sprite->contentSize();
    // An empty picture keeps its scale, as the divisions below would be by zero. The two axes
    // scale separately, so proportions may change: a 480 by 800 picture on a 960 by 800 area gets
    // 2 across and 1 down.
    if (picture.width <= 0 || picture.height <= 0) return;
    sprite->setScaleX(area.width / picture.width);
    sprite->setScaleY(area.height / picture.height);
}

// A country's name on the country button, in a smaller size when the name is wider than the button, so
// that it never runs into the flag beside it.
void titleCountry(Button* button, const std::string& name) {
    constexpr float kFontSize = 20;
    constexpr float kMargin = 16;
    // Back to full size before measuring: showCountry() calls this again, and a width measured at
    // the size left by a long name would give the wrong ratio. For a 216 wide button the room is
    // 200, so a 250 wide name gets 20 * 200 / 250 = 16.
    button->setTitleFontSize(kFontSize);
    button->setTitleText(name);
    const float room = button->contentSize().width - kMargin;
    const float width = button->titleSize().width;
    if (width > room && room > 0) button->setTitleFontSize(kFontSize * room / width);
}

}  // namespace

namespace menu {

ProfilePage* ProfilePage::open(ProfilePageHost& host, const Profile& profile, Handlers handlers) {
    auto* page = track(new ProfilePage(host));
    Utilities& builder = host.pageBuilder();
    const engine::Size visibleSize = host.pageVisibleSize();
    const engine::Vec2 visibleOrigin = host.pageVisibleOrigin();
    engine::Node& scene = host.menuNode();
    // The page's size is set in here, and addAvatarChooser() measures its list from that size, so
    // this comes first.
    page->build(builder, visibleSize, visibleOrigin, profile, handlers);
    scene.addChild(page, kZOrder);
    page->addAvatarChooser(visibleOrigin, [page](engine::Widget* sender, engine::TouchPhase phase) {
        page->profileImageButtonClicked(sender, phase);
    });
    page->addBackground(builder, scene, visibleSize, visibleOrigin);
    return page;
}

ProfilePage::ProfilePage(ProfilePageHost& host) : host_(host) {
    storage_.setshareInstance();
}

void ProfilePage::profileImageButtonClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    // A web picture stays the avatar until it is replaced elsewhere; the bundled ones cannot override it.
    if (AvatarName::isWebPicture(storage_.getValueForKey(keys::user_img_name))) return;
    // avatarRow() named the button after its picture, so the node name is itself the value to
    // store and to show.
    const std::string picture = sender->name();
    storage_.setValueForKey(keys::user_img_name, picture);
    showAvatar(picture);
}

void ProfilePage::goBtnClick(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    const std::string name = takeName();
    if (name.empty()) {
        // The top edge of GO in world coordinates plus the gap; if the button is gone, a fifth of
        // the visible height serves instead.
        Button* go = goButton_.get();
        host_.showToastAt(kEmptyNameToast, go ? go->worldBoundingBox().maxY() + kToastGap
                                              : 0.2f * host_.pageVisibleSize().height);
        return;
    }
    storage_.setValueForKey(keys::GET_USERNAME, name);
    // The name is stored first, so a frame built during this call can already read it. After the
    // call no member of the page is used, since leaving may destroy it; the store below belongs to
    // the services.
    host_.leaveProfileEditor();
    // Whatever the name suggests, isFirstLaunch set to true means that a profile exists:
    // backBtnClick() ends the game while it is false.
    engine::SettingsStore& store = engine::Services::settings();
    // With the next durable write, or when the game closes.
    if (!store.getBool(keys::isFirstLaunch.name)) store.deferBool(keys::isFirstLaunch.name, true);
    store.deferBool(keys::isLogin.name, true);
}

void ProfilePage::backBtnClick(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    // Without a profile there is no menu to go back to.
    if (!engine::Services::settings().getBool(keys::isFirstLaunch.name)) {
        host_.endGame();
        return;
    }
    // The typed name is dropped here, but an avatar picked on this visit stays, as it was stored
    // at the touch.
    host_.leaveProfileEditor();
}

void ProfilePage::build(Utilities& builder, engine::Size size, engine::Vec2 origin, const Profile& profile,
                        const Handlers& handlers) {
    const float W = size.width;
    const float H = size.height;
    setLayoutType(engine::ui::LayoutType::Absolute);
    setContentSize({0.9f * W, 0.8f * H});
    setAnchorPoint({0.5f, 0.5f});
    setPosition(origin.x + W / 2, origin.y + 0.5f * H);
    setVisible(false);
    // From here on the offsets are shares of the page, not of the screen: on a 480 wide screen w
    // is 432, and the avatar's 0.2 puts it at 86.4.
    const float w = contentSize().width;
    const float h = contentSize().height;

    addAvatar(builder, profile);
    engine::Sprite* nameBox = builder.addSpriteInLayout("username.png", {0.65f * w, 0.9f * h}, this, kChildZ);
    addCountry(builder, nameBox, profile.country, handlers.country);
    addName(builder, nameBox, profile.name, handlers.nameEdited);
    goButton_ = builder.addButtonInLayout(
        "usergo.png", "GO", kFont, 28, {0.28f * w, 0.15f * h}, kWhite, kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) { goBtnClick(sender, phase); }, this,
        kChildZ);
    builder.addButtonInLayout(
        "userback.png", "BACK", kFont, 28, {0.75f * w, 0.15f * h}, kWhite, kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) { backBtnClick(sender, phase); }, this,
        kChildZ);
}

void ProfilePage::addAvatar(Utilities& builder, const Profile& profile) {
    const engine::Vec2 at{0.2f * contentSize().width, 0.9f * contentSize().height};
    std::string picture = profile.avatar.empty() ? AvatarName::kPlaceholder : profile.avatar;
    if (AvatarName::isWebPicture(picture)) {
        if (profile.webAvatarReachable) addWebAvatar(picture, at);
        // The local placeholder always lies underneath a web picture.
        picture = AvatarName::kPlaceholder;
    } else {
        picture = AvatarName::localPicture(picture);
    }
    engine::Sprite* avatar = builder.addSpriteInLayout(picture, at, this, 1);
    avatar->setAnchorPoint({0.5f, 0.5f});
    avatar->setScale(kAvatarScale);
    // This is the local layer even under a web picture, so showAvatar() changes this sprite and
    // not the web one.
    avatar_ = avatar;
}

void ProfilePage::addWebAvatar(const std::string& url, engine::Vec2 at) {
    RemoteSprite* web = RemoteSprite::createWithURL(url, AvatarName::kPlaceholder);
    if (!web) return;
    web->setAnchorPoint({0.5f, 0.5f});
    web->setScale(kAvatarScale);
    remoteAvatar_ = web;
    engine::DrawNode* circle = engine::DrawNode::create();
    engine::ClippingNode* clip = engine::ClippingNode::create(circle);
    clip->setPosition(at);
    clip->setAlphaThreshold(1.0f);
    // Circle and picture share this centre in the clip's own coordinates, so they stay concentric
    // whatever the clip's size; AT places the clip as a whole.
    const engine::Vec2 centre{clip->contentSize().width / 2, clip->contentSize().height / 2};
    circle->drawSolidCircle(centre, kWebAvatarRadiusShare * web->boundingBox().size.width, 0, kCircleSegments,
                            kWhiteText);
    web->setPosition(centre);
    clip->addChild(web);
    clip->setTag(kTagWebAvatar);
    addChild(clip, kChildZ);
}

void ProfilePage::addCountry(Utilities& builder, engine::Sprite* nameBox, int number,
                             const Handler& country) {
    const engine::Vec2 box = nameBox->position();
    Button* button = builder.addButtonInLayout("flag_bg.png", "India", kFont, 20, {box.x - 65, box.y + 100},
                                               kWhite, kWhite, country, this, kChildZ);
    countryButton_ = button;
    // NUMBER indexes the table directly, so the caller must pass an existing entry; the range
    // check is in showCountry().
    titleCountry(button, countryNames[static_cast<size_t>(number)]);
    // The flag's frame is looked up by name just below, so the sheet that holds the frames has to
    // be loaded by then.
    countries::loadFlagSheet();
    engine::Sprite* flag = engine::Sprite::createWithSpriteFrameName(countries::shownFlagFrame(number));
    flag->setScaleY(kFlagScaleY);
    flag->setPosition(button->position().x - 155, button->position().y);
    addChild(flag, 3);
    countryFlag_ = flag;
}

void ProfilePage::addName(Utilities& builder, engine::Sprite* nameBox, const std::string& name,
                          const FieldHandler& edited) {
    const engine::Vec2 box = nameBox->position();
    engine::ui::TextField* field = builder.addTextFieldInLayout("ENTER YOUR NAME", "", kFont, 18, kWhite,
                                                                {box.x - 30, box.y}, this, kChildZ);
    if (!name.empty()) field->setString(name);
    field->setTextAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    field->setPlaceholderColor(kWhiteText);
    // The length first: switched on while still zero, the limit would wipe the stored name.
    field->setMaxLength(kNameLength);
    field->setMaxLengthEnabled(true);
    field->setContentSize({nameBox->contentSize().width + 20, nameBox->contentSize().height});
    field->setEventCallback(edited);
    field->setTag(kTagName);
    nameField_ = field;
}

void ProfilePage::addAvatarChooser(engine::Vec2 visibleOrigin, const Handler& choose) {
    const float w = contentSize().width;
    const float h = contentSize().height;
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setGravity(engine::ui::Gravity::CenterHorizontal);
    list->setContentSize({0.9f * w, 0.5f * h});
    list->setPosition(0.05f * w, 0.25f * h);
    list->setClippingEnabled(false);
    list->setItemsMargin(5);
    // Rows start at 1, 5, 9 and so on, and the last row is filled whole too: kBundledCount has to
    // be a multiple of four, or that row would ask for pictures past the end.
    for (int first = 1; first <= AvatarName::kBundledCount; first += kAvatarsPerRow)
        list->pushBackItem(avatarRow(list, visibleOrigin, first, first + kAvatarsPerRow - 1, choose));
    addChild(list, kChildZ);
}

Layout* ProfilePage::avatarRow(engine::ui::ListView* list, engine::Vec2 visibleOrigin, int first, int last,
                               const Handler& choose) {
    Layout* row = Layout::create();
    row->setLayoutType(engine::ui::LayoutType::Horizontal);
    row->setContentSize({0.85f * list->contentSize().width, visibleOrigin.y + kAvatarRowHeight});
    for (int number = first; number <= last; ++number) {
        const std::string picture = AvatarName::bundledPicture(number);
        Button* button = Button::create(picture);
        button->setName(picture);
        button->setLayoutParameter({engine::ui::Gravity::CenterVertical, {5, 0, 5, 0}});
        button->setTouchCallback(choose);
        row->addChild(button);
    }
    return row;
}

void ProfilePage::addBackground(Utilities& builder, engine::Node& scene, engine::Size size,
                                engine::Vec2 origin) {
    // A child of the scene at 1, under the page at kZOrder. Hiding the page does not hide it.
    engine::Sprite* background = builder.addSprite(
        "background.png", {origin.x + size.width / 2, origin.y + size.height / 2}, &scene, 1);
    fillVisibleArea(background, size);
    background_ = background;
}

void ProfilePage::close() {
    // The page goes last: removing it may destroy it, and both the keyboard and the background are
    // reached through its members.
    releaseKeyboard();
    if (engine::Sprite* background = background_.get()) background->removeFromParent();
    removeFromParent();
}

void ProfilePage::showAvatar(const std::string& picture) {
    if (engine::Sprite* avatar = avatar_.get()) avatar->setTexture(picture);
}

void ProfilePage::showCountry(int number) {
    // Both ends belong to the table. The check comes first because NUMBER is used as an array
    // index below.
    if (number < countries::kFirst || number > countries::kLast) return;
    if (engine::Sprite* flag = countryFlag_.get()) flag->setSpriteFrame(countries::shownFlagFrame(number));
    if (Button* button = countryButton_.get())
        titleCountry(button, countryNames[static_cast<size_t>(number)]);
}

std::string ProfilePage::takeName() {
    releaseKeyboard();
    engine::ui::TextField* field = nameField_.get();
    return field ? field->text() : std::string();
}

void ProfilePage::releaseKeyboard() {
    if (engine::ui::TextField* field = nameField_.get(); field && field->isAttached()) field->detachWithIME();
}

}  // namespace menu
