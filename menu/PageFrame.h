#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"

class Utilities;

namespace engine {
class Label;
class LayerColor;
class Node;
class Sprite;
class Widget;
namespace ui {
class Button;
class Layout;
}  // namespace ui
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

    // Hides NODE (when there is one) and takes it off its parent: how a page's parts leave as it closes.
    static void hideAndRemove(engine::Node* node);
    // A new dimming layer covering the screen of VISIBLE_SIZE seen from VISIBLE_ORIGIN.
    static engine::LayerColor* makeDim(engine::Size visibleSize, engine::Vec2 visibleOrigin);
    // Turns DIM, a page that is its own dimming layer, into one.
    static void dress(engine::LayerColor& dim, engine::Size visibleSize, engine::Vec2 visibleOrigin);
    // A new absolute layout placed as PLACEMENT says, on no parent yet.
    static engine::ui::Layout* makePage(const Placement& placement);
    // Makes PAGE, a page that is its own layout, an absolute one placed as PLACEMENT says.
    static void place(engine::ui::Layout& page, const Placement& placement);
    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    // The pages' picture button (a close, a PLAY, a colour) at AT on PAGE, tagged TAG, at z-order 2.
    static engine::ui::Button* addButton(Utilities& builder, engine::ui::Layout* page,
                                         const std::string& picture, engine::Vec2 at, Handler handler,
                                         int tag);
    // The pages' white title with its shadow, centred on AT, at z-order 2.
    static engine::Label* addTitle(Utilities& builder, engine::ui::Layout* page, const std::string& text,
                                   float fontSize, engine::Vec2 at);
    // Where the colour page and the player-count page sit: centred a little below the middle.
    static Placement centredPage(engine::Size visibleSize, engine::Vec2 visibleOrigin, int tag);
    // Turns DIM, a page that is its own dimming layer, into one and puts the page on it.
    static engine::ui::Layout* dressWithPage(engine::LayerColor& dim, engine::Size visibleSize,
                                             engine::Vec2 visibleOrigin, const Placement& placement);
    // The board picture at the centre of PAGE, the header picture on the board's top edge and the title
    // on the header: the colour page's and the player-count page's frame.
    static void addBoard(Utilities& builder, engine::ui::Layout* page, engine::Vec2 visibleOrigin,
                         const std::string& board, const std::string& header, const std::string& title,
                         float titleSize);
    // The bonus offer's and the wheel alert's board: "exitgameboard.png" centred on AT at z-order 1,
    // tagged BOARD_TAG and scaled BOARD_SCALE, the header picture on its top edge at 0.85 and the title
    // (size 25) on the header. Returns the board.
    static engine::Sprite* addNoticeBoard(Utilities& builder, engine::ui::Layout* page, engine::Vec2 at,
                                          int boardTag, float boardScale, const std::string& title);
    // A dimming layer with the page on it; the layer goes on PARENT at DIM_Z, tagged DIM_TAG when that is
    // not -1.
    static PageFrame open(engine::Node& parent, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                          const Placement& placement, int dimZ, int dimTag = -1);
};
