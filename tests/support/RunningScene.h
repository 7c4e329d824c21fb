#pragma once

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

// The running scene's child of type SCENE, as a scene's create() wraps it; null when another scene runs.
template <class SceneType>
SceneType* runningSceneOf(const engine::Stage& stage) {
    engine::Scene* scene = stage.runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->children())
        if (auto* found = dynamic_cast<SceneType*>(child)) return found;
    return nullptr;
}
