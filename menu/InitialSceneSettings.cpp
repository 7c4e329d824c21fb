// The settings page: the profile row that opens the profile editor, the sound and vibration switches and
// the privacy-policy link.

#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Switch.h"
#include "menu/InitialScene.h"
#include "menu/MenuConfiguration.h"
#include "menu/PageFrame.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr engine::Color4B kRedText{255, 0, 0, 255};
constexpr engine::Color4B kOrangeText{255, 165, 0, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr int kPageZ = 10;
constexpr int kChildZ = 2;
constexpr float kRowGap = 78;
constexpr const char* kRowPicture = "setting_display.png";

}  // namespace

void InitialScene::settingBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    switch (sender->tag()) {
        case kTagSettings:
            renderSettinglayout(visibleSize, visibleOrigin);
            if (Layout* page = settingsLayout.get()) page->setVisible(true);
            setMenuButtonsTouchEnabled(false);
            break;
        case kTagPrivacy:
            engine::Services::urls().open(menuconfig::kPrivacyPolicyUrl);
            break;
        default:
            break;
    }
}

void InitialScene::renderSettinglayout(engine::Size size, engine::Vec2 origin) {
    const float w = size.width;
    const float h = size.height;
    const float ox = origin.x;
    const float oy = origin.y;
    // Hidden until the settings button shows it.
    const PageFrame frame = PageFrame::open(*this, visibleSize, visibleOrigin,
                                            {{ox + 0.9f * w, oy + 0.6f * h},
                                             {ox + 0.05f * w, oy + 0.15f * h},
                                             std::nullopt,
                                             kTagSettingsPage,
                                             false},
                                            kPageZ);
    Layout* page = frame.page;
    keepPageDim(settingsDim_, frame.dim);
    settingsLayout = page;

    const engine::Size L = page->contentSize();
    engine::Sprite* background =
        utilities->addSpriteInLayout("freecoin_bg.png", {ox + L.width / 2, oy + L.height / 2}, page, kChildZ);
    background->setScaleY(1.2f);
    const engine::Size B = background->contentSize();
    engine::Sprite* header = utilities->addSpriteInLayout(
        "freecoinlabel_bg.png", {background->position().x, background->position().y + B.height / 2 + 25},
        page, kChildZ);
    const engine::Vec2 hp = header->position();
    engine::Label* title =
        utilities->addtitleLabelInLayout("SETTINGS", kFont, 35, hp, kWhiteText, page, kChildZ);
    title->setAnchorPoint({0.5f, 0.5f});
    title->enableOutline({0, 0, 255, 255}, 2);
    title->enableShadow(kBlack, {2, -2});

    auto pageButton = [&](const char* picture, const std::string& text, float fontSize, engine::Vec2 at,
                          engine::Color3B tint, void (InitialScene::*handler)(Sender, Phase), int tag) {
        Button* button = utilities->addButtonInLayout(
            picture, text, kFont, fontSize, at, tint, kWhite,
            [this, handler](Sender s, Phase p) { (this->*handler)(s, p); }, page, kChildZ);
        button->setTag(tag);
        return button;
    };
    addCloseButton(page, {hp.x + 200, hp.y}, kTagSettingsPage);

    const engine::Vec2 profileRow{hp.x, hp.y - 1.01f * header->contentSize().height};
    pageButton(kRowPicture, "", 15, profileRow, kWhite, &InitialScene::editPlayerNameBtnClick,
               kTagProfileRow);
    Button* edit = pageButton("Edit_icon.png", "", 15, {profileRow.x + 100, profileRow.y}, kRed,
                              &InitialScene::editPlayerNameBtnClick, kTagProfileRow);
    engine::Label* editCaption =
        utilities->addtitleLabelInLayout("Edit", kFont, 17, edit->position(), kOrangeText, page, kChildZ);
    editCaption->setAnchorPoint({0.5f, 0.5f});
    editCaption->enableBold();
    addSettingCaption(page, "PROFILE", 20, {profileRow.x - 100, profileRow.y});

    const engine::Vec2 soundRow{profileRow.x, profileRow.y - kRowGap};
    utilities->addSpriteInLayout(kRowPicture, soundRow, page, kChildZ);
    addSettingSwitch(page, {soundRow.x + 100, soundRow.y}, kTagSoundSwitch,
                     storage.getBoolForKey(keys::sound), 3);
    addSettingCaption(page, "SOUND", 20, {soundRow.x - 105, soundRow.y});

    const engine::Vec2 vibrationRow{soundRow.x, soundRow.y - kRowGap};
    utilities->addSpriteInLayout(kRowPicture, vibrationRow, page, kChildZ);
    addSettingSwitch(page, {vibrationRow.x + 100, vibrationRow.y}, kTagVibrationSwitch,
                     storage.getBoolForKey(keys::vibration), 4);
    addSettingCaption(page, "VIBRATION", 20, {vibrationRow.x - 85, vibrationRow.y});

    const engine::Vec2 privacyRow{vibrationRow.x, vibrationRow.y - kRowGap};
    utilities->addSpriteInLayout(kRowPicture, privacyRow, page, kChildZ);
    pageButton("", "PRIVACY POLICY", 20, {privacyRow.x - 55, privacyRow.y}, kRed,
               &InitialScene::settingBtnClick, kTagPrivacy);

    const engine::Vec2 gamesRow{privacyRow.x, privacyRow.y - kRowGap};
    utilities->addSpriteInLayout(kRowPicture, gamesRow, page, kChildZ);
    addSettingCaption(page, "MORE GAMES", 20, {gamesRow.x - 70, gamesRow.y});
}

engine::ui::Switch* InitialScene::addSettingSwitch(Layout* page, engine::Vec2 at, int tag, bool on,
                                                   int zOrder) {
    engine::ui::Switch* control =
        engine::ui::Switch::create("Edit_icon.png", "On.png", "Off.png", "switch_white-1.png", "", "");
    if (engine::Node* thumb = control->thumb()) thumb->setVisible(false);
    control->setPosition(at);
    control->setTag(tag);
    // Set from code, the state reports no change, so opening the page plays no click.
    control->setOn(on);
    control->setValueChangedCallback([this](engine::ui::Switch* sender) { switchChangedBtnClick(sender); });
    page->addChild(control, zOrder);
    return control;
}

engine::Label* InitialScene::addSettingCaption(Layout* page, const std::string& text, float fontSize,
                                               engine::Vec2 at) {
    engine::Label* caption =
        utilities->addtitleLabelInLayout(text, kFont, fontSize, at, kRedText, page, kChildZ);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->enableOutline(kBlack, 1);
    return caption;
}

void InitialScene::switchChangedBtnClick(engine::ui::Switch* sender) {
    // Played before the change is stored, so it is heard only while sound was on.
    playSoundOnce(kClickSound);
    const bool on = sender->isOn();
    switch (sender->tag()) {
        case kTagSoundSwitch:
            storage.setBoolForKey(keys::sound, on);
            if (on) {
                resumeBackgroundMusic();
                engine::log("resume3");
            } else {
                engine::Services::sound().pauseBackgroundMusic();
            }
            break;
        case kTagVibrationSwitch:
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
