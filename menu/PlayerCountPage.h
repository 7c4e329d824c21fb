#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class Utilities;

namespace menu {

// The player-count page of a match against the computer: two radios (one or three computer opponents)
// with their captions, the marker on the chosen one, PLAY and the close button, on a dimming layer over
// the menu that is the page node itself. The touches go to the handlers the menu gives; the menu stores
// the choice and tells the page where the marker goes. As a node it is still the colour layer it draws, and
// says so to whoever reads the tree.
class PlayerCountPage : public engine::LayerColor {
  public:
    static constexpr int kTagPage = 3014;
    static constexpr int kTagClose = 3009;
    static constexpr int kTagTwoPlayerRadio = 8003;  // the radio and its caption
    static constexpr int kTagFourPlayerRadio = 8004;
    static constexpr int kTagPlay = 8005;
    static constexpr int kZOrder = 10;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    struct Handlers {
        Handler close;
        Handler choose;  // either radio or its caption, told apart by the tag
        Handler play;
    };

    // The marker starts on the two-player radio.
    static PlayerCountPage* create(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                                   Handlers handlers);

    // Moves the marker onto the radio of COUNT players (2 or 4); any other count leaves it.
    void markCount(int count);

    engine::ui::Layout* page() const { return page_.get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }
    engine::ui::Button* twoPlayerRadio() const { return two_.get(); }
    engine::ui::Button* fourPlayerRadio() const { return four_.get(); }
    engine::Sprite* marker() const { return marker_.get(); }

  private:
    PlayerCountPage() = default;
    void build(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
               const Handlers& handlers);

    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
    engine::WeakRef<engine::ui::Button> two_;
    engine::WeakRef<engine::ui::Button> four_;
    engine::WeakRef<engine::Sprite> marker_;
};

}  // namespace menu
