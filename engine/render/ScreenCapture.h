#pragma once

#include <functional>
#include <string>

namespace engine {

class GlesRenderer;

// The game's way to capture the screen: the next drawn frame goes to a PNG file. The platform names the
// renderer that draws the frames; without one (logic-only runs) the capture fails on the next frame.
class ScreenCapture {
  public:
    using Callback = std::function<void(bool succeeded, const std::string& fullPath)>;

    static void setRenderer(GlesRenderer* renderer);
    // `fileName` relative to the capture folder (the renderer's), or an absolute path.
    static void captureScreen(const std::string& fileName, Callback done);
};

}  // namespace engine
