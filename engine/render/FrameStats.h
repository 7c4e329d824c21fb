#pragma once

namespace engine {

// What one frame cost the GL renderer.
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;  // two triangles each
    int textureSwitches = 0;
};

}  // namespace engine
