#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// What the render layer knows of the screen: the content scale factor of the current stage (pixels of a
// picture per point), and how many screen pixels one pixel of a picture covers when drawn at its natural
// size, which the platform tells it at start and whenever the window's size changes.
class DisplayScale {
  public:
    // The current stage's content scale factor, or 1 without a stage.
    static float current();

    // FRAME screen pixels show DESIGN's width in points, and a picture's pixel is 1 / CONTENT_SCALE points
    // (the design width always spans the frame's width).
    static void setScreen(Size frame, Size design, float contentScale);
    // Back to knowing nothing of a screen: pictures go to the GPU as they are.
    static void forgetScreen();
    // Screen pixels per picture pixel at natural size; 1 until a screen was told. Read from any thread.
    static float screenPixelsPerPicturePixel();
};

}  // namespace engine
