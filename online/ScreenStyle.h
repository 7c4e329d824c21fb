#pragma once

#include "engine/core/Geometry.h"

// What every panel of the online match screen shares: its font, its white, and the dimming colour laid
// over the board behind a dialog.
namespace screenstyle {

inline constexpr const char* kFont = "fonts/Arial Bold.ttf";
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color4B kDim{0, 29, 57, 128};

}  // namespace screenstyle
