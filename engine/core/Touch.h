#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Canceled };

// One finger, in design points (world space).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
