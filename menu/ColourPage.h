#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class Utilities;

namespace menu {

// The colour page: the four colour buttons with the marker on the chosen one, PLAY and the close button,
// on a dimming layer over the menu that is the page node itself. The touches go to the handlers the menu
// gives; the menu stores the choice and tells the page where the marker goes. As a node it is still the
// colour layer it draws, and says so to whoever reads the tree.
class ColourPage : public engine::LayerColor {
  public:
    static constexpr int kTagDim = 8014;
    static constexpr int kTagPage = 159;
    static constexpr int kTagClose = 3008;
    static constexpr int kTagPlay = 1507;
    static constexpr int kTagFirstColour = 3004;  // 3004 to 3007 for the colour indexes 0 to 3
    static constexpr int kTagMarker = 3000;
    static constexpr int kZOrder = 10;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    struct Handlers {
        Handler close;
        Handler play;
        Handler choose;  // any colour button, told apart by the tag
    };

    // The marker starts on the first colour.
    static ColourPage* create(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                              Handlers handlers);

    // Puts the marker, in that colour's picture, on the button of COLOUR (0 to 3); any other colour leaves
    // it.
    void markColour(int colour);

    engine::ui::Layout* page() const { return page_.get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }

  private:
    ColourPage() = default;
    void build(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
               const Handlers& handlers);

    Utilities* builder_ = nullptr;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
};

}  // namespace menu
