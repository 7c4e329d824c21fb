#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace ludo {

// Where a scene puts its board and how the tile map is stretched over the board picture. The defaults are
// the offline match's; the online match stands the picture a little higher, scales both uniformly and
// fills a little more of the picture on wide screens.
struct BoardLayout {
    engine::Vec2 origin;  // the board panel's lower-left corner in the scene
    engine::Size size;    // the board panel
    // The screen's visible size: its aspect ratio decides how much of the picture the map fills.
    engine::Size screen;
    std::string picture = "borad-2.png";
    float pictureCentreY = 0.5f;  // the picture's and the map's centre, as a share of the panel height
    // The share of the picture's height the map fills, up to a width/height factor of 0.56 and above it.
    float narrowScreenFill = 0.954f;
    float wideScreenFill = 0.88f;
    // Offline only the vertical axis is stretched; the online board keeps its proportions.
    bool uniformScale = false;
};

}  // namespace ludo
