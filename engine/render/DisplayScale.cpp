/*
 * Asks the current stage afresh on every call; nothing is cached here.
 */
#include "engine/render/DisplayScale.h"

#include "engine/core/Stage.h"

namespace engine {

float DisplayScale::current() {
    Stage* stage = Stage::currentOrNull();
    return stage ? stage->contentScaleFactor() : 1.0f;
}

}  // namespace engine
