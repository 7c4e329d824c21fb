#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace ludo {

// What each of the four colours looks like: the tint of its panels, dice and tokens, the darker shade its
// panel blinks with, and its token picture. Colours outside 0 to 3 throw std::out_of_range, as the
// board's own tables do.
class SeatColours {
  public:
    static engine::Color3B tint(int colour);
    static engine::Color3B blinkTint(int colour);
    static std::string tokenPicture(int colour);
};

}  // namespace ludo
