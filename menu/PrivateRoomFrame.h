#pragma once

#include <string>

#include "engine/core/Geometry.h"

class Utilities;

namespace engine {
class LayerColor;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

// The frame the three private-room pages share: a dimming layer over the menu (the page node itself),
// a page on it with the board, its header and the title. Positions below are in the page.
struct PrivateRoomFrame {
    static constexpr int kDimOpacity = 215;

    engine::ui::Layout* page = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* header = nullptr;

    // Turns DIM into the dimming layer and builds the page on it at AT (in the layer), titled TITLE. The
    // page takes the board's height and 20 more, and the board sits at its centre at z-order BOARD_Z.
    static PrivateRoomFrame build(engine::LayerColor& dim, Utilities& builder, engine::Size size,
                                  engine::Vec2 origin, engine::Vec2 at, const std::string& title, int boardZ);
};
