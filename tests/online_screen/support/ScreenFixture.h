#pragma once

#include <string>

#include "app/SettingsCatalogue.h"
#include "engine/core/Scene.h"
#include "tests/app/support/RecordingHostBridge.h"
#include "tests/online/OnlineSceneFixture.h"

// The online match's stage, store, kits and journal, with a host that also names a snapshot folder. The
// match screen's pieces are built on `layer`, a plain node in the running scene, as the match scene's own
// layer holds them.
class ScreenFixture : public OnlineSceneTest {
  protected:
    ScreenFixture() {
        useHost(&screenHost);
        settings.setBoolForKey(app::keys::sound, true);

        engine::Scene* scene = engine::Scene::create();
        layer = engine::Node::create();
        scene->addChild(layer);
        stage.runScene(scene);
        stage.advance(engine::Stage::kTestFrame);
        visibleSize = stage.visibleSize();
        visibleOrigin = stage.visibleOrigin();
    }

    // The layer's direct children with TAG.
    int childrenTagged(int tag) const {
        int count = 0;
        for (engine::Node* child : layer->children()) count += child->tag() == tag ? 1 : 0;
        return count;
    }
    int clicks() const { return journalCount("sound", "click2.mp3"); }

    RecordingHostBridge screenHost;
    engine::Node* layer = nullptr;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
};
