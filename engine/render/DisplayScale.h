#pragma once

namespace engine {

// The content scale factor of the current stage (pixels of a picture per point), or 1 without a stage.
class DisplayScale {
  public:
    static float current();
};

}  // namespace engine
