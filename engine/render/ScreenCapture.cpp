#include "engine/render/ScreenCapture.h"

#include <SDL2/SDL_log.h>

#include <memory>

#include "engine/core/Stage.h"
#include "engine/render/GlesRenderer.h"

namespace engine {
namespace {

GlesRenderer*& target() {
    static GlesRenderer* renderer = nullptr;
    return renderer;
}

}  // namespace

void ScreenCapture::setRenderer(GlesRenderer* renderer) {
    target() = renderer;
}

void ScreenCapture::captureScreen(const std::string& fileName, Callback done) {
    if (target() != nullptr) {
        target()->captureNextFrame(fileName, std::move(done));
        return;
    }
    SDL_Log("Screen capture: no frames are drawn, \"%s\" is not written", fileName.c_str());
    Stage* stage = Stage::currentOrNull();
    if (stage == nullptr) {
        if (done) done(false, fileName);
        return;
    }
    // Answer on the next frame, as a real capture would, so callers see the same order of events.
    auto hookId = std::make_shared<Stage::HookId>(0);
    *hookId = stage->addFrameHook([stage, hookId, fileName, done = std::move(done)](float) {
        stage->removeFrameHook(*hookId);
        if (done) done(false, fileName);
    });
}

}  // namespace engine
