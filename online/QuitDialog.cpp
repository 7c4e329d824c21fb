/*
 * Asks whether to leave the match and passes the answer to its owner. renderQuitLayout clears the
 * scene of an earlier dialog and the waiting indicator, builds the new dialog, attaches it and
 * shows the quit banner. YES and NO share one handler, which tells them apart by tag and accepts a
 * single answer through answered_. NO closes the dialog, while YES leaves it standing for the
 * owner's callback to deal with.
 */
#include "online/QuitDialog.h"

#include "app/KitNames.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "online/MatchSound.h"
#include "online/ScreenStyle.h"
#include "online/WaitingIndicator.h"

using engine::Size;
using engine::Vec2;

QuitDialog* QuitDialog::renderQuitLayout(engine::Node* scene, Size visibleSize, Vec2 visibleOrigin,
                                         Callback onYes, Callback onNo) {
    if (scene) {
        // An earlier dialog is removed without running either of its callbacks, so replacing it
        // does not count as an answer.
        if (engine::Node* earlier = scene->childByTag(kTag)) earlier->removeFromParent();
        WaitingIndicator::removeFrom(scene);
    }
    auto* dialog = track(new QuitDialog());
    dialog->onYes_ = std::move(onYes);
    dialog->onNo_ = std::move(onNo);
    dialog->build(visibleSize, visibleOrigin);
    // As with the removal above, a null scene is tolerated: the dialog is returned unattached, but
    // the banner is still shown.
    if (scene) scene->addChild(dialog, kZOrder);
    kits::Kits::ads().show(app::kitnames::kQuitBanner);
    return dialog;
}

void QuitDialog::build(Size visibleSize, Vec2 visibleOrigin) {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    dimOver(visibleSize, visibleOrigin);
    setTag(kTag);

    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize({w + visibleOrigin.x, h + visibleOrigin.y});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(visibleOrigin.x + w / 2, visibleOrigin.y + 0.48f * h);
    panel->setOpacity(180);
    // The panel spans the visible area and takes touches itself, so taps beside the buttons land
    // on it.
    panel->setTouchEnabled(true);
    addChild(panel);
    alertPanel_ = panel;

    Utilities* builder = Utilities::create();
    const Size ps = panel->contentSize();
    engine::Sprite* background =
        builder->addSpriteInLayout("selectcolor_bg.png", {ps.width / 2, ps.height / 2}, panel, 1);
    const Vec2 bg = background->position();
    engine::Sprite* strip = builder->addSpriteInLayout(
        "selectcolor_board.png", {bg.x, bg.y + background->contentSize().height / 2}, panel, 2);
    // The texts and buttons hang from the title strip, each step measured from the one before: the
    // question 60 below it, the warning 100 below, and the buttons 250 below. Moving the strip
    // moves them all.
    const Vec2 s = strip->position();
    engine::Label* title =
        builder->addtitleLabelInLayout("EXIT", screenstyle::kFont, 40, s, {255, 255, 255, 255}, panel, 2);
    title->enableShadow({0, 0, 0, 255}, {2, -2});
    engine::Label* question = builder->addtitleLabelInLayout("Quit Game?", screenstyle::kFont, 30,
                                                             {bg.x, s.y - 60}, {255, 0, 0, 255}, panel, 2);
    question->setOpacity(180);
    const Vec2 q = question->position();
    engine::Label* warning =
        builder->addtitleLabelInLayout("If you quit your opponent will win!!", screenstyle::kFont, 20,
                                       {bg.x, q.y - 40}, {0, 0, 0, 255}, panel, 2);
    warning->setAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Top);

    auto onButton = [this](engine::Widget* sender, engine::TouchPhase phase) {
        cancelBtnClick(sender, phase);
    };
    engine::ui::Button* yes =
        builder->addButton("yes.png", "YES", screenstyle::kFont, 25, {bg.x - 80, q.y - 190},
                           screenstyle::kWhite, screenstyle::kWhite, onButton, panel, 2);
    yes->setTag(kYesTag);
    yesButton_ = yes;
    engine::ui::Button* no =
        builder->addButton("no.png", "NO", screenstyle::kFont, 25, {bg.x + 80, q.y - 190},
                           screenstyle::kWhite, screenstyle::kWhite, onButton, panel, 2);
    no->setTag(kNoTag);
    noButton_ = no;
}

void QuitDialog::cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    MatchSound::playSoundOnce(MatchSound::kClick);
    engine::logDebug("%d Cancel button tag :", sender->tag());
    // One answer per dialog: a second tap in the same frame must not leave twice or close what YES began.
    if (answered_) return;
    switch (sender->tag()) {
        case kYesTag:
            answered_ = true;
            // Both banners go before the interstitial is requested, and all of this happens before
            // the owner starts leaving. NO hides just the quit banner, because the match goes on.
            kits::Kits::ads().hide(app::kitnames::kMultiplayerBanner);
            kits::Kits::ads().hide(app::kitnames::kQuitBanner);
            kits::Kits::ads().show(app::kitnames::kMultiplayerInterstitial);
            if (onYes_) onYes_();
            break;
        case kNoTag:
            answered_ = true;
            kits::Kits::ads().hide(app::kitnames::kQuitBanner);
            // The dialog is off the scene before onNo_ runs, so the owner's callback already sees
            // the match without it.
            close();
            if (onNo_) onNo_();
            break;
        // Other tags leave answered_ false, so YES and NO keep working afterwards.
        default:
            break;
    }
}

// Only takes the dialog down; banners and callbacks are left to cancelBtnClick.
void QuitDialog::close() {
    if (engine::ui::Layout* panel = alertPanel_.get()) panel->setVisible(false);
    setVisible(false);
    removeFromParent();
}
