/*
 * Builds the bar and the background picture of the match, and reports presses of Back.
 * renderTopLayout stores the owner's callback, has build create the children, and then adds
 * picture and bar to the scene. The bar keeps weak references to Back and the pot label, which
 * later calls check before use.
 */
#include "online/MatchTopBar.h"

#include <string>

#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "online/MatchSound.h"
#include "online/ScreenStyle.h"

using engine::Size;
using engine::Vec2;

// Without a scene the bar is built and returned with no parent, and no background is made.
MatchTopBar* MatchTopBar::renderTopLayout(engine::Node* scene, Size visibleSize, Vec2 visibleOrigin,
                                          std::function<void()> onBack) {
    auto* bar = track(new MatchTopBar());
    bar->onBack_ = std::move(onBack);
    bar->build(visibleSize, visibleOrigin);
    if (scene) {
        engine::Sprite* background = engine::Sprite::create("background.png");
        background->setPosition(visibleOrigin.x + visibleSize.width / 2,
                                visibleOrigin.y + visibleSize.height / 2);
        const Size picture = background->contentSize();
        // A picture without a size would mean dividing by zero, so it stays unscaled. The two axes
        // scale separately: the picture fills the visible area exactly, even if that stretches it.
        if (picture.width > 0 && picture.height > 0) {
            background->setScaleX(visibleSize.width / picture.width);
            background->setScaleY(visibleSize.height / picture.height);
        }
        scene->addChild(background, kBackgroundZOrder);
        scene->addChild(bar, kZOrder);
    }
    return bar;
}

void MatchTopBar::build(Size visibleSize, Vec2 visibleOrigin) {
    setBackgroundType(engine::ui::BackgroundType::Solid);
    setBackgroundColor({7, 20, 36});
    setBackgroundOpacity(128);
    // The size is set before contentSize is read below, because the children are placed by
    // fractions of it. At a width of 720, Back stands at x 64.8 and the pot frame at 381.6, both
    // at y 30.
    setContentSize({visibleSize.width, kHeight});
    setPosition(0, visibleOrigin.y + visibleSize.height - 135);

    Utilities* builder = Utilities::create();
    const Size bar = contentSize();
    engine::ui::Button* back = builder->addButton(
        "Back.png", "", screenstyle::kFont, 20, {0.09f * bar.width, bar.height / 2}, screenstyle::kWhite,
        screenstyle::kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) { cancelBtnClick(sender, phase); }, this, 1);
    back->setTag(kBackTag);
    backButton_ = back;

    engine::Sprite* frame =
        builder->addSpriteInLayout("button2.png", {0.53f * bar.width, bar.height / 2}, this, 2);
    const Vec2 f = frame->position();
    builder->addSpriteInLayout("coin100.png", {f.x - 65, f.y}, this, 2);
    engine::Label* pot = builder->addtitleLabelInLayout("0", screenstyle::kFont, 30, {f.x + 10, f.y},
                                                        {255, 255, 255, 255}, this, 2);
    pot->enableBold();
    pot->enableOutline({0, 0, 0, 255}, 2);
    potLabel_ = pot;
}

// Does nothing once the label has gone.
void MatchTopBar::setPot(int pot) {
    if (engine::Label* label = potLabel_.get()) label->setString(std::to_string(pot));
}

void MatchTopBar::cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !sender) return;
    MatchSound::playSoundOnce(MatchSound::kClick);
    engine::logDebug("%d Cancel button tag :", sender->tag());
    if (sender->tag() != kBackTag) return;
    // Back is switched off before the callback runs. In the reverse order, an owner that turned it
    // on again inside onBack_ would have that undone here.
    if (engine::ui::Button* back = backButton_.get()) back->setTouchEnabled(false);
    if (onBack_) onBack_();
}
