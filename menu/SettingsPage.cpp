/*
 * Lays out the settings rows from the header downwards and applies what the player changes in
 * them. build() reads the stored sound and vibration states into two switches, and both report to
 * switchChangedBtnClick(), which writes the new state back and, for sound, also resumes or pauses
 * the music. The other buttons only pass their touches to the handlers given at creation. The page
 * can be left in two ways, and they differ in whether the menu's buttons are switched on again.
 */
#include "menu/SettingsPage.h"

#include <optional>
#include <string>

#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"
#include "menu/MenuConfiguration.h"
#include "menu/PageFrame.h"
#include "menu/PageHost.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr engine::Color4B kRedText{255, 0, 0, 255};
constexpr engine::Color4B kOrangeText{255, 165, 0, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr int kChildZ = 2;
// Distance between the centres of neighbouring rows. Each row is placed from the one above it, so
// with the profile row at 500 the next ones lie at 422, 344, 266 and 188, and moving one row
// shifts those below it.
constexpr float kRowGap = 78;
constexpr const char* kRowPicture = "setting_display.png";

}  // namespace

namespace menu {

SettingsPage* SettingsPage::create(PageHost& host, Handlers handlers) {
    auto* page = track(new SettingsPage(host));
    page->build(handlers);
    return page;
}

// The storage is set up here, ahead of build(), because build() already reads the switch states
// through it.
SettingsPage::SettingsPage(PageHost& host) : host_(host) {
    storage_.setshareInstance();
}

// Only reveals the inner page, and does nothing when that page has gone. Unlike close(), it leaves
// the touch state of the menu's buttons as it is.
void SettingsPage::show() {
    if (Layout* page = page_.get()) page->setVisible(true);
}

void SettingsPage::switchChangedBtnClick(engine::ui::Switch* sender) {
    // Played before the change is stored, so it is heard only while sound was on.
    host_.playPageSound(PageHost::kClickSound);
    const bool on = sender->isOn();
    switch (sender->tag()) {
        case kTagSoundSwitch:
            // Stored before the music is touched, so code that reads the setting while the music
            // resumes already finds the new value.
            storage_.setBoolForKey(keys::sound, on);
            if (on) {
                host_.resumePageMusic();
                engine::logDebug("resume3");
            } else {
                // Pausing, not stopping, leaves the music where it was for the resume in the other
                // branch.
                engine::Services::sound().pauseBackgroundMusic();
            }
            break;
        // Vibration has nothing running that must be started or halted, so storing the state is
        // enough.
        case kTagVibrationSwitch:
            storage_.setBoolForKey(keys::vibration, on);
            break;
        default:
            break;
    }
}

void SettingsPage::openPrivacyPolicy() {
    engine::Services::urls().open(menuconfig::kPrivacyPolicyUrl);
}

// Takes away the inner page first and then the layer, and ends by switching the menu's buttons on.
// Without that last call the player would be back at a menu that may not react.
void SettingsPage::close() {
    PageFrame::hideAndRemove(page_.get());
    PageFrame::hideAndRemove(this);
    host_.setMenuButtonsTouch(true);
}

// Leaves the menu's touch state alone, unlike close(): the profile editor ends by building a new
// menu, so this one has no further use for its buttons.
void SettingsPage::leaveForProfileEditor() {
    if (Layout* page = page_.get()) page->setVisible(false);
    setVisible(false);
    removeFromParent();
}

void SettingsPage::build(const Handlers& handlers) {
    Utilities& builder = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 origin = host_.pageVisibleOrigin();
    const float w = size.width;
    const float h = size.height;
    const float ox = origin.x;
    const float oy = origin.y;
    // Hidden until the menu shows it.
    Layout* page = PageFrame::dressWithPage(
        *this, size, origin,
        {{ox + 0.9f * w, oy + 0.6f * h}, {ox + 0.05f * w, oy + 0.15f * h}, std::nullopt, kTag, false});
    // Must be set before the rows are built, since addSwitch() and addCaption() take their parent
    // from page_ and not from an argument.
    page_ = page;

    const engine::Size L = page->contentSize();
    engine::Sprite* background =
        builder.addSpriteInLayout("freecoin_bg.png", {ox + L.width / 2, oy + L.height / 2}, page, kChildZ);
    background->setScaleY(1.2f);
    const engine::Size B = background->contentSize();
    // Puts the header's centre 25 above the background's half height: with a content height of 500
    // it lies 275 above the middle. The title, the close button and the profile row are placed
    // from this header, and the remaining rows follow from the profile row.
    engine::Sprite* header = builder.addSpriteInLayout(
        "freecoinlabel_bg.png", {background->position().x, background->position().y + B.height / 2 + 25},
        page, kChildZ);
    const engine::Vec2 hp = header->position();
    engine::Label* title =
        builder.addtitleLabelInLayout("SETTINGS", kFont, 35, hp, kWhiteText, page, kChildZ);
    title->setAnchorPoint({0.5f, 0.5f});
    title->enableOutline({0, 0, 255, 255}, 2);
    title->enableShadow(kBlack, {2, -2});

    // Fills in the font, parent and z order that the page's buttons share. It captures the locals
    // of build() by reference, so it may be called only while build() runs and must not be stored.
    auto pageButton = [&](const char* picture, const std::string& text, float fontSize, engine::Vec2 at,
                          engine::Color3B tint, const Handler& handler, int tag) {
        Button* button = builder.addButtonInLayout(picture, text, kFont, fontSize, at, tint, kWhite, handler,
                                                   page, kChildZ);
        button->setTag(tag);
        return button;
    };
    close_ = pageButton("Cancel_Icon.png", "", 28, {hp.x + 200, hp.y}, kWhite, handlers.close, kTag);

    const engine::Vec2 profileRow{hp.x, hp.y - 1.01f * header->contentSize().height};
    // The row picture and the edit icon are two buttons with the same handler and tag, so a tap on
    // either opens the editor and the handler cannot tell them apart by tag.
    pageButton(kRowPicture, "", 15, profileRow, kWhite, handlers.editProfile, kTagProfileRow);
    Button* edit = pageButton("Edit_icon.png", "", 15, {profileRow.x + 100, profileRow.y}, kRed,
                              handlers.editProfile, kTagProfileRow);
    engine::Label* editCaption =
        builder.addtitleLabelInLayout("Edit", kFont, 17, edit->position(), kOrangeText, page, kChildZ);
    editCaption->setAnchorPoint({0.5f, 0.5f});
    editCaption->enableBold();
    addCaption(builder, "PROFILE", 20, {profileRow.x - 100, profileRow.y});

    const engine::Vec2 soundRow{profileRow.x, profileRow.y - kRowGap};
    builder.addSpriteInLayout(kRowPicture, soundRow, page, kChildZ);
    // The row picture is a plain sprite here, so only the switch reacts to a tap. The switches get
    // z orders 3 and 4 to lie above the pictures at 2.
    sound_ =
        addSwitch({soundRow.x + 100, soundRow.y}, kTagSoundSwitch, storage_.getBoolForKey(keys::sound), 3);
    // Captions are anchored at their middle, so each offset depends on the length of the text:
    // SOUND sits 105 left of the row's centre, VIBRATION 85 and MORE GAMES 70, which keeps their
    // left edges roughly in line. A changed caption needs a new offset.
    addCaption(builder, "SOUND", 20, {soundRow.x - 105, soundRow.y});

    const engine::Vec2 vibrationRow{soundRow.x, soundRow.y - kRowGap};
    builder.addSpriteInLayout(kRowPicture, vibrationRow, page, kChildZ);
    vibration_ = addSwitch({vibrationRow.x + 100, vibrationRow.y}, kTagVibrationSwitch,
                           storage_.getBoolForKey(keys::vibration), 4);
    addCaption(builder, "VIBRATION", 20, {vibrationRow.x - 85, vibrationRow.y});

    const engine::Vec2 privacyRow{vibrationRow.x, vibrationRow.y - kRowGap};
    builder.addSpriteInLayout(kRowPicture, privacyRow, page, kChildZ);
    pageButton("", "PRIVACY POLICY", 20, {privacyRow.x - 55, privacyRow.y}, kRed, handlers.privacy,
               kTagPrivacy);

    const engine::Vec2 gamesRow{privacyRow.x, privacyRow.y - kRowGap};
    builder.addSpriteInLayout(kRowPicture, gamesRow, page, kChildZ);
    addCaption(builder, "MORE GAMES", 20, {gamesRow.x - 70, gamesRow.y});
}

engine::ui::Switch* SettingsPage::addSwitch(engine::Vec2 at, int tag, bool on, int zOrder) {
    engine::ui::Switch* control =
        engine::ui::Switch::create("Edit_icon.png", "On.png", "Off.png", "switch_white-1.png", "", "");
    if (engine::Node* thumb = control->thumb()) thumb->setVisible(false);
    control->setPosition(at);
    control->setTag(tag);
    // Set from code, the state reports no change, so opening the page plays no click.
    control->setOn(on);
    // The callback holds a plain pointer to this page, so the switch must not outlive it. It is
    // one handler for both switches, which is why the tag has to be set and has to be distinct.
    control->setValueChangedCallback([this](engine::ui::Switch* sender) { switchChangedBtnClick(sender); });
    page_->addChild(control, zOrder);
    return control;
}

engine::Label* SettingsPage::addCaption(Utilities& builder, const std::string& text, float fontSize,
                                        engine::Vec2 at) {
    engine::Label* caption =
        builder.addtitleLabelInLayout(text, kFont, fontSize, at, kRedText, page_.get(), kChildZ);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->enableOutline(kBlack, 1);
    return caption;
}

}  // namespace menu
