/*
 * Builds a toast, shows it if its place on the scene is free, and lets a timed action remove it.
 */
#include "online/MatchToast.h"

#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "online/ScreenStyle.h"
#include "online/WaitingIndicator.h"

MatchToast* MatchToast::renderToastLayout(engine::Node* scene, engine::Size visibleSize,
                                          const std::string& text, bool clockPaused) {
    // This happens even when the new toast is not shown, because the check for an earlier toast
    // comes later.
    WaitingIndicator::removeFrom(scene);
    auto* bar = track(new MatchToast());
    // Half the screen, centred: at 960 wide the bar is 480 and starts at x 240.
    const float width = 0.5f * visibleSize.width;
    bar->setColor({255, 0, 0});
    bar->setOpacity(190);
    bar->setContentSize({width, kHeight});
    // Its bottom at a quarter of the visible height, without the origin.
    bar->setPosition(visibleSize.width / 2 - width / 2, 0.25f * visibleSize.height);

    engine::Label* label = engine::Label::create(text, screenstyle::kFont, 15);
    label->setTextColor({255, 255, 255, 255});
    label->enableBold();
    label->setAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    label->setPosition(width / 2, kHeight / 2);
    bar->addChild(label);
    bar->toastLabel_ = label;
    bar->setTag(kTag);

    // The tag is the lock: while a toast with it is on the scene, a new one stays without a parent
    // and isShown() is false.
    if (scene && !scene->childByTag(kTag)) scene->addChild(bar, kZOrder);
    bar->runAction(engine::actions::sequence(engine::actions::delay(clockPaused ? kPausedSeconds : kSeconds),
                                             engine::actions::removeSelf()));
    return bar;
}
