// The menu frame: top bar, bottom bar, user panel and the main view with the four mode buttons.

#include "app/AvatarName.h"
#include "app/KitNames.h"
#include "app/RemoteSprite.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "menu/InitialScene.h"
#include "menu/MenuConfiguration.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr engine::Color3B kDarkBlue{6, 18, 36};
constexpr float kTopBarHeight = 65;
constexpr float kBottomBarHeight = 85;
constexpr float kUserPanelHeight = 86;
// One full turn takes eight seconds, which is 45 degrees a second.
constexpr float kTurnSeconds = 8;
constexpr const char* kPlaceholderAvatar = "user.png";
constexpr const char* kWebAvatarPlaceholder = "user_fb.png";
constexpr float kAvatarRadius = 35;
constexpr int kAvatarSegments = 300;

// Children of an absolute layout stay at the coordinates they are given, so every position in the
// render methods below is worked out by hand from the size passed here.
Layout* makeAbsoluteLayout(engine::Size size) {
    Layout* layout = Layout::create();
    layout->setLayoutType(engine::ui::LayoutType::Absolute);
    layout->setContentSize(size);
    return layout;
}

// rotateBy is relative, and 360 degrees brings the node back to the angle it started from, so the
// repeats join without a visible jump.
void turnForever(engine::Node* node) {
    node->runAction(engine::actions::repeatForever(engine::actions::rotateBy(kTurnSeconds, 360)));
}

void openStorePage(const char* url) {
    engine::Services::urls().open(url);
}

}  // namespace

// The free-coins button is placed first because the coin label and the rate button take their x
// from it. The bar is filled before it joins the scene, and its z of 2 puts it over the background
// at 1.
void InitialScene::renderTopLayout(engine::Size size, engine::Vec2 origin) {
    const float W = size.width;
    const float H = size.height;
    Layout* bar = makeAbsoluteLayout({W, kTopBarHeight});
    bar->setBackgroundType(engine::ui::BackgroundType::Solid);
    bar->setBackgroundColor(kDarkBlue);
    bar->setBackgroundOpacity(128);
    // The bar starts one bar height below the top of the visible area: with H 720 and origin.y 0,
    // y is 655.
    bar->setPosition(0, origin.y + H - kTopBarHeight);
    topLayout = bar;
    const float midY = kTopBarHeight / 2;

    Button* freeCoins = utilities->addButtonWithLabelInLayout(
        "button_top1.png", "freeCoin.png", "FREE\nCOINS", kFont, 15, {0.85f * W, midY}, kWhite, kWhite,
        [this](Sender sender, Phase phase) { freeCoinBtnClick(sender, phase); }, bar, 1);
    // The x given at creation is provisional, because the button's width is known only once it
    // exists. It is then set 0.6 of that width in from the right edge: W 1000 and a width of 120
    // give 928.
    freeCoins->setPosition(W - 0.6f * freeCoins->contentSize().width, midY);
    freeCoinButton = freeCoins;
    // These are read after the move above; taken earlier, they would carry the provisional x into
    // the two buttons that follow.
    const float freeX = freeCoins->position().x;
    const float freeWidth = freeCoins->contentSize().width;

    // The amount is read from the store once, here, and shortened by suffixNumber. The null
    // handler means a press on this button does nothing of its own, and the tag lets the label be
    // found again.
    engine::Label* coins = utilities->addButtonWithReturnLabel(
        "button_top1.png", "coin1.png",
        Utilities::suffixNumber(storage.getIntegerForKey(keys::availablechips)), kFont, 20,
        {freeX - freeWidth - 20, midY}, kWhite, kWhite, nullptr, bar, 1, false, kTagCoinLabel);
    coinLabel = coins;

    // The x depends on the coin label as well, so that label must exist first. With freeX 928, a
    // width of 120 and a label x of 60, the result is 928 - 120 - 175 = 633.
    Button* rate = utilities->addButtonWithLabelInLayout(
        "button_top1.png", "like.png", "Rate", kFont, 20,
        {freeX - freeWidth - (coins->position().x + 115), midY}, kWhite, kWhite,
        [this](Sender sender, Phase phase) { rateBtnClick(sender, phase); }, bar, 1);
    rateButton = rate;

    Button* close = utilities->addButtonInLayout(
        "Close.png", "", kFont, 20, {0.09f * bar->contentSize().width - bar->position().x, midY}, kWhite,
        kWhite, [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); }, bar, 1);
    close->setTag(kTagCloseButton);
    closeButton = close;

    engine::Sprite* background =
        utilities->addSprite("background.png", {origin.x + W / 2, origin.y + H / 2}, this, 1);
    const engine::Size picture = background->contentSize();
    // An empty picture size would mean dividing by zero, so the scale is then left alone. Width
    // and height are stretched separately to fill the area, which means the picture's proportions
    // are not kept: a 1000 by 500 picture on 1500 by 1000 is scaled 1.5 and 2.
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(W / picture.width);
        background->setScaleY(H / picture.height);
    }
    addChild(bar, 2);
}

// The bar is built hidden; renderMainView shows it and moves it up. The buttons are children of
// the bar and travel with it, so their coordinates need no change then.
void InitialScene::renderBottomlayout(engine::Size size, engine::Vec2 origin) {
    const float W = size.width;
    Layout* bar = makeAbsoluteLayout({W, kBottomBarHeight});
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(origin.x + W / 2, origin.y + 0.1f * size.height);
    bar->setVisible(false);
    bottomLayout = bar;

    // Four red buttons 110 apart, left to right; the share button carries no tag of its own.
    struct BarButton {
        const char* icon;
        // A pointer to member lets one loop wire up four different handlers.
        void (InitialScene::*handler)(Sender, Phase);
        // A negative value means the button gets no tag.
        int tag;
        // Points at the scene's own weak reference, which the loop fills in once the button
        // exists.
        engine::WeakRef<Button>* held;
    };
    // A picture, its handler and its tag belong together: winnerBtnClick and helpBtnClicked
    // compare the sender's tag and do nothing useful for a button that carries another one.
    const BarButton buttons[] = {
        {"winner.png", &InitialScene::winnerBtnClick, kTagLeaderboards, &leaderboardButton},
        {"setting_icon.png", &InitialScene::settingBtnClick, kTagSettings, &settingButton},
        {"help.png", &InitialScene::helpBtnClicked, kTagHelp, &helpButton},
        {"shareImg.png", &InitialScene::appShareBtnClick, -1, &shareButton},
    };
    // Both values come from the bar's position, not its size. With W 1000, height 720 and origin 0
    // the bar is at (500, 72), so y is 36 and the buttons stand at x 160, 270, 380 and 490.
    const float y = 0.5f * bar->position().y;
    float x = 0.32f * bar->position().x;
    for (const BarButton& entry : buttons) {
        // The lambda outlives this loop and its table, so it captures a copy of the pointer and
        // not a reference to the entry.
        const auto handler = entry.handler;
        Button* button = utilities->addButtonWithLabelInLayout(
            "btn_red_bg.png", entry.icon, "", kFont, 20, {x, y}, kWhite, kWhite,
            [this, handler](Sender sender, Phase phase) { (this->*handler)(sender, phase); }, bar, 2);
        if (entry.tag >= 0) button->setTag(entry.tag);
        *entry.held = button;
        x += 110;
    }
    addChild(bar, 1);
}

// The picture comes first because the name and caption are placed by its size, and the spin button
// and the promo take their height from its y.
void InitialScene::renderUserlayout(engine::Size size, engine::Vec2 origin) {
    const float W = size.width;
    Layout* panel = makeAbsoluteLayout({W, kUserPanelHeight});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(origin.x + W / 2, origin.y + 0.86f * size.height);
    userLayout = panel;
    const engine::Vec2 avatarAt{0.11f * W, 0.5f * kUserPanelHeight};

    std::string picture = storage.getValueForKey(keys::user_img_name);
    // With nothing stored, the placeholder's name is written back, so a later read of the key
    // finds a picture.
    if (picture.empty()) {
        picture = kPlaceholderAvatar;
        storage.setValueForKey(keys::user_img_name, picture);
    } else {
        checkInternetAvailable();
        if (AvatarName::isWebPicture(picture)) {
            if (isOnline) {
                // When offline, or when no remote sprite could be made, this block adds nothing
                // and the local placeholder added below is what the player sees.
                if (RemoteSprite* web = RemoteSprite::createWithURL(picture, kWebAvatarPlaceholder)) {
                    // The circle is the clip's stencil: the web picture shows only inside it,
                    // which makes a square picture round. A radius of 35 takes 70 of the panel's
                    // 86 units of height and leaves 8 above and below.
                    engine::DrawNode* circle = engine::DrawNode::create();
                    engine::ClippingNode* clip = engine::ClippingNode::create(circle);
                    clip->setPosition(avatarAt);
                    clip->setColor(kWhite);
                    clip->setAlphaThreshold(1.0f);
                    const engine::Vec2 centre{clip->contentSize().width / 2, clip->contentSize().height / 2};
                    circle->drawSolidCircle(centre, kAvatarRadius, 0, kAvatarSegments, kWhiteText);
                    web->setPosition(centre);
                    clip->addChild(web);
                    // At z 2 the web picture covers the placeholder, which is added at z 1 on the
                    // same spot.
                    panel->addChild(clip, 2);
                }
            }
            // The local placeholder always lies underneath a web picture.
            picture = kPlaceholderAvatar;
        } else {
            picture = AvatarName::localPicture(picture);
        }
    }
    // By now the name is a local one: the placeholder for an empty or web picture, otherwise what
    // localPicture returned.
    engine::Sprite* avatar = utilities->addSpriteInLayout(picture, avatarAt, panel, 1);
    avatar->setAnchorPoint({0.5f, 0.5f});
    userAvatar = avatar;
    const engine::Size avatarSize = avatar->contentSize();

    // The text starts 30 units beyond the picture's width: an 80 by 80 avatar puts the name at
    // (110, 70).
    engine::Label* name = utilities->addtitleLabelInLayout(
        "", kFont, 18, {avatarSize.width + 30, avatarSize.height - 10}, kWhiteText, panel, 1);
    name->setAlignment(engine::TextAlignment::Left, name->style().verticalAlignment);
    name->setString(storage.getValueForKey(keys::GET_USERNAME));
    // Anchoring at the left edge makes a long name grow to the right instead of spreading back
    // over the avatar.
    name->setAnchorPoint({0, 0.5f});
    // The caption's y uses the name label's height, so the stored name has to be set before this
    // line.
    engine::Label* caption = utilities->addtitleLabelInLayout(
        "User Name", kFont, 13, {avatarSize.width + 30, name->contentSize().height + 20}, kWhiteText, panel,
        1);
    caption->setAnchorPoint({0, 0.5f});

    // The spin button and the promo are both measured leftwards from this x: with W 1000 it is
    // 895, giving 810 and 735.
    const float x0 = 0.895f * W;
    const float y0 = avatar->position().y;
    Button* spin = utilities->addButtonInLayout(
        "spin100.png", "", kFont, 20, {x0 - 85, y0 + 7}, kWhite, kWhite,
        [this](Sender sender, Phase phase) { dailySpinBtnClick(sender, phase); }, panel, 2);
    turnForever(spin);
    spin->setScale(1.2f);
    spinButton = spin;
    // The stand is a separate sprite, so it stays still while the wheel above it turns. Its y is
    // taken after the wheel has been scaled to 1.2, since it hangs 0.45 of the wheel's box height
    // below the wheel's centre.
    engine::Sprite* stand = utilities->addSpriteInLayout(
        "small_wheel_stand.png",
        {spin->position().x, spin->position().y - 0.45f * spin->boundingBox().size.height}, panel, 1);
    stand->setScale(1.2f);
    // The check above runs only when a picture was already stored, so it is repeated before
    // isOnline decides whether the wheel and its stand are shown.
    checkInternetAvailable();
    if (!isOnline) {
        spin->setVisible(false);
        stand->setVisible(false);
    }

    Button* promo = utilities->addButtonInLayout(
        "AD1.png", "", kFont, 20, {x0 - 160, y0}, kWhite, kWhite,
        [this](Sender sender, Phase phase) { businessGameBtnClicked(sender, phase); }, panel, 2);
    promo->setScale(0.95f);
    promoButton = promo;
    addChild(panel, 1);
}

// Besides building the four mode buttons, this reveals the bottom bar, asks for the menu banner
// and starts the games services sign-in. The view itself is left hidden, and nothing later in this
// method shows it.
void InitialScene::renderMainView(engine::Size size, engine::Vec2 origin) {
    const float W = size.width;
    const float H = size.height;
    Layout* view = makeAbsoluteLayout({origin.x + 0.8f * W, origin.y + 0.52f * H});
    view->setPosition(origin.x + 0.1f * W, origin.y + 0.2f * H);
    view->setTag(kTagMainView);
    addChild(view, 1);
    view->setVisible(false);
    mainViewLayout = view;

    // The reference is weak, so a bar that is gone is skipped. It rises from 0.1 to 0.15 of the
    // height, for example from 72 to 108 on 720.
    if (Layout* bar = bottomLayout.get()) {
        bar->setVisible(true);
        bar->setPosition(origin.x + W / 2, origin.y + 0.15f * H);
    }
    kits::Kits::ads().show(app::kitnames::kMenuBanner);

    const engine::Size viewSize = view->contentSize();
    // Turns fractions of the view into a point inside it. With W 1000, H 720 and origin 0 the view
    // is 800 by 374.4, so at(0.23, 0.8) is about (184, 299.5).
    auto at = [&](float fx, float fy) {
        return engine::Vec2{origin.x + fx * viewSize.width, origin.y + fy * viewSize.height};
    };
    // The four buttons share one handler, so the tag is what tells playGameBtnClick which mode was
    // pressed.
    auto modeButton = [&](const char* picture, engine::Vec2 position, int tag) {
        Button* button = utilities->addButtonInLayout(
            picture, "", kFont, 15, position, kWhite, kWhite,
            [this](Sender sender, Phase phase) { playGameBtnClick(sender, phase); }, view, 1);
        button->setTag(tag);
        return button;
    };
    computerButton = modeButton("Computer.png", at(0.23f, 0.8f), kTagComputer);
    localButton = modeButton("Local-Mode.png", at(0.77f, 0.8f), kTagLocal);
    onlineButton = modeButton("play_online_1.png", at(0.23f, 0.3f), kTagOnline);
    // The turning ring is a sprite of its own, so the button underneath keeps its angle.
    turnForever(utilities->addSpriteInLayout("play_online_4.png", at(0.23f, 0.328f), view, 1));
    utilities->addSpriteInLayout("play_online_3.png", at(0.23f, 0.3f), view, 1);
    friendButton = modeButton("play_with_friend_green.png", at(0.77f, 0.3f), kTagFriend);
    turnForever(utilities->addSpriteInLayout("privateFriend2.png", at(0.77f, 0.3f), view, 1));

    // A player who is already signed in is not asked again.
    if (!kits::Kits::gamesServices().isSignedIn()) kits::Kits::gamesServices().signIn();
}

void InitialScene::winnerBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    if (sender->tag() != kTagLeaderboards) return;
    kits::GamesServicesKit& games = kits::Kits::gamesServices();
    if (games.isSignedIn()) {
        engine::logDebug("Player already signed in...Inside If");
    } else {
        engine::logDebug("Player not signed in.. Inside else if");
        games.signIn();
    }
    games.showAllLeaderboards();
    registerAsGamesServicesListener();
}

void InitialScene::rateBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    openStorePage(menuconfig::kStorePage);
}

void InitialScene::businessGameBtnClicked(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    openStorePage(menuconfig::kOtherGameUrl);
}
