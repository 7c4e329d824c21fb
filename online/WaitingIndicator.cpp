/*
 * Covers the screen with a tinted layer, a touch-enabled layout of the same size and an endless
 * spinner, nested in that order so that removing the layer removes them all. Showing and removing
 * both find the layer by kTag on the scene.
 */
#include "online/WaitingIndicator.h"

#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Layout.h"

WaitingIndicator* WaitingIndicator::LoadActivityIndicator(engine::Node* scene, engine::Size visibleSize) {
    if (scene)
        if (auto* shown = scene->childByTag<WaitingIndicator>(kTag)) return shown;
    // Without a scene the overlay is still built and returned, but it is attached to nothing.
    auto* overlay = track(new WaitingIndicator());
    overlay->setColor({0, 53, 107});
    overlay->setOpacity(50);
    overlay->setContentSize(visibleSize);
    overlay->setPosition(0, 0);
    overlay->setTag(kTag);

    engine::ui::Layout* catcher = engine::ui::Layout::create();
    catcher->setPosition(0, 0);
    catcher->setOpacity(50);
    catcher->setContentSize(visibleSize);
    catcher->setTouchEnabled(true);
    overlay->addChild(catcher);

    engine::Sprite* spinner = engine::Sprite::create("working1.png");
    spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    catcher->addChild(spinner);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("working.plist", "working.png");
    std::vector<std::string> frames;
    // The names run from working1.png to working12.png; at 0.1 seconds each, one turn takes 1.2
    // seconds.
    for (int frame = 1; frame <= kFrames; ++frame)
        frames.push_back("working" + std::to_string(frame) + ".png");
    spinner->runAction(
        engine::actions::repeatForever(engine::actions::frameAnimation(frames, kFrameSeconds, false)));

    if (scene) scene->addChild(overlay, kZOrder);
    return overlay;
}

void WaitingIndicator::removeFrom(engine::Node* scene) {
    if (scene && scene->childByTag(kTag)) scene->removeChildByTag(kTag);
}
