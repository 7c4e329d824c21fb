/*
 * Builds the alert that ends a match and passes its OK on to the owner. goToHome creates it for
 * any message; raiseNoConnection starts from that same alert, switches it to the no-connection
 * look and adds a countdown. The children are held by weak references, since the node tree owns
 * them.
 */
#include "online/OnlineAlert.h"

#include "app/KitNames.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "online/MatchSound.h"
#include "online/ScreenStyle.h"

using engine::Size;
using engine::Vec2;

OnlineAlert* OnlineAlert::goToHome(engine::Node* scene, Size visibleSize, Vec2 visibleOrigin,
                                   const std::string& message, Callback onOk) {
    auto* alert = track(new OnlineAlert());
    alert->onOk_ = std::move(onOk);
    alert->build(visibleSize, visibleOrigin, message);
    // Without a scene the alert is still built and returned, but not shown.
    if (scene) scene->addChild(alert, kZOrder);
    return alert;
}

OnlineAlert* OnlineAlert::raiseNoConnection(engine::Node* scene, Size visibleSize, Vec2 visibleOrigin,
                                            Callback onOk, Callback onTimeout) {
    OnlineAlert* alert = goToHome(scene, visibleSize, visibleOrigin, kNoConnection, std::move(onOk));
    // The picture is already there but hidden, so this only has to be called after goToHome has
    // built the alert. Pressing OK does not stop the countdown started below: if the scene is
    // still there when it ends, onTimeout runs as well.
    alert->showNoConnection();
    // The alert lives as long as the scene, so its action ends with the scene and never outlives it.
    alert->runAction(engine::actions::sequence(engine::actions::delay(kNoConnectionSeconds),
                                               engine::actions::call([onTimeout] {
                                                   if (onTimeout) onTimeout();
                                               })));
    return alert;
}

void OnlineAlert::build(Size visibleSize, Vec2 visibleOrigin, const std::string& message) {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    dimOver(visibleSize, visibleOrigin);
    // ConnectivityWatch looks for this tag on its parent and stays quiet while it finds it.
    setTag(kTag);

    Utilities* builder = Utilities::create();
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(visibleOrigin.x + w / 2, visibleOrigin.y + 0.48f * h);
    addChild(panel);
    alertPanel_ = panel;

    // The board is added without a position first, because the panel's height comes from the
    // board's size. A board 300 high makes the panel 320 and puts the board's centre at 160. From
    // there the strip lands at 310, the message at 210, the icon at 180 and OK at 100.
    engine::Sprite* board = builder->addSpriteInLayout("exitgameboard.png", {}, panel, 1);
    const Size boardSize = board->contentSize();
    panel->setContentSize({w, boardSize.height + 20});
    board->setPosition(w / 2, (boardSize.height + 20) / 2);
    alertBoard_ = board;
    const Vec2 b = board->position();

    engine::Sprite* strip =
        builder->addSpriteInLayout("Login_bg.png", {b.x, b.y + boardSize.height / 2}, panel, 2);
    engine::Label* title = builder->addtitleLabel(kTitle, screenstyle::kFont, 40, strip->position(),
                                                  {255, 255, 255, 255}, panel, 2);
    title->enableShadow({0, 0, 0, 255}, {2, -2});

    // Every alert carries the icon, hidden until showNoConnection() reveals it.
    engine::Sprite* icon = builder->addSpriteInLayout("no internet icon.png", {b.x, b.y + 20}, panel, 2);
    icon->setVisible(false);
    noInternetIcon_ = icon;

    engine::Label* text =
        builder->addtitleLabel(message, screenstyle::kFont, 25, {b.x, b.y + 50}, {0, 0, 0, 255}, panel, 2);
    text->enableBold();
    text->setAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    alertMessageLabel_ = text;

    engine::ui::Button* ok = builder->addButton(
        "yes.png", "OK", screenstyle::kFont, 25, {b.x + 10, b.y - 60}, screenstyle::kWhite,
        screenstyle::kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) { okAlertButtonclicked(sender, phase); },
        panel, 2);
    ok->setTag(kOkTag);
    okButton_ = ok;
}

// The new place is worked out from the board, not from the label's present position, so a second
// call changes nothing. In the example of build() the message goes from 210 to 230.
void OnlineAlert::showNoConnection() {
    engine::Sprite* board = alertBoard_.get();
    if (engine::Label* text = alertMessageLabel_.get(); text && board)
        text->setPosition(board->position().x, board->position().y + 70);
    if (engine::Sprite* icon = noInternetIcon_.get()) icon->setVisible(true);
}

// Acts only on the end of a press, and every such press calls the owner again. The banner is
// hidden first, because the owner may replace the scene.
void OnlineAlert::okAlertButtonclicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    MatchSound::playSoundOnce(MatchSound::kClick);
    kits::Kits::ads().hide(app::kitnames::kMultiplayerBanner);
    // The owner's answer may replace the scene; this alert stays valid until the end of the frame.
    if (onOk_) onOk_();
}
