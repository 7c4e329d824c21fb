/*
 * Builds a root node sized to the current stage's visible area, if any.
 */
#include "engine/core/Scene.h"

#include "engine/core/Stage.h"

namespace engine {

Scene* Scene::create() {
    return track(new Scene());
}

Scene::Scene() {
    if (Stage* stage = Stage::currentOrNull()) setContentSize(stage->visibleSize());
}

}  // namespace engine
