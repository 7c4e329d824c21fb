#pragma once

#include <optional>

#include "engine/core/Geometry.h"

namespace engine {
class LayerColor;
class Node;
namespace ui {
class Layout;
}
}  // namespace engine

// The frame a modal page of the menu opens with: a dimming layer over the whole menu, and an absolute
// layout without background for the page's contents. Each page keeps its own frame, so that a page
// opened over another never takes the first one's layer with it when it closes.
struct PageFrame {
    static constexpr engine::Color4B kDimColour{0, 29, 57, 128};

    // Where the page's layout goes and how it starts.
    struct Placement {
        engine::Size size;
        engine::Vec2 position;
        std::optional<engine::Vec2> anchor;
        int tag = -1;
        bool visible = true;
    };

    engine::LayerColor* dim = nullptr;
    engine::ui::Layout* page = nullptr;

    // A new dimming layer covering the screen of VISIBLE_SIZE seen from VISIBLE_ORIGIN.
    static engine::LayerColor* makeDim(engine::Size visibleSize, engine::Vec2 visibleOrigin);
    // Turns DIM, a page that is its own dimming layer, into one.
    static void dress(engine::LayerColor& dim, engine::Size visibleSize, engine::Vec2 visibleOrigin);
    // A new absolute layout placed as PLACEMENT says, on no parent yet.
    static engine::ui::Layout* makePage(const Placement& placement);
    // A dimming layer with the page on it; the layer goes on PARENT at DIM_Z, tagged DIM_TAG when that is
    // not -1.
    static PageFrame open(engine::Node& parent, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                          const Placement& placement, int dimZ, int dimTag = -1);
};
