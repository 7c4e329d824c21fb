/*
 * Keeps one atomic ratio that setScreen() and forgetScreen() write and any thread may read;
 * current() asks the stage each time instead.
 */
#include "engine/render/DisplayScale.h"

#include <atomic>

#include "engine/core/Stage.h"

namespace engine {
namespace {

std::atomic<float> gPixelsPerPicturePixel{1.0f};

}  // namespace

float DisplayScale::current() {
    Stage* stage = Stage::currentOrNull();
    return stage ? stage->contentScaleFactor() : 1.0f;
}

void DisplayScale::setScreen(Size frame, Size design, float contentScale) {
    if (frame.width <= 0 || design.width <= 0 || contentScale <= 0) return;
    // 1080 screen pixels across 360 points at content scale 2 give 1080 / 360 / 2 = 1.5.
    const float ratio = frame.width / design.width / contentScale;
    gPixelsPerPicturePixel.store(ratio);
}

void DisplayScale::forgetScreen() {
    gPixelsPerPicturePixel.store(1.0f);
}

float DisplayScale::screenPixelsPerPicturePixel() {
    return gPixelsPerPicturePixel.load();
}

}  // namespace engine
