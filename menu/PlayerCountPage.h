#pragma once

#include <functional>

#include "app/StorageWrapper.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class PageHost;

namespace menu {

// The player-count page of a match against the computer: two radios (one or three computer opponents)
// with their captions, the marker on the chosen one, PLAY and the close button, on a dimming layer over
// the menu that is the page node itself. A choice moves the marker and stores the count at once; PLAY
// and the close button go to the handlers the menu gives (the mode choice, and the shared close handler,
// which asks the page to close). As a node it is still the colour layer it draws, and says so to whoever
// reads the tree.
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
        Handler play;
    };

    // The marker starts on the two-player radio.
    static PlayerCountPage* create(PageHost& host, Handlers handlers);

    // Either radio or its caption, told apart by the tag.
    void btnPlayerSelectionClicked(engine::Widget* sender, engine::TouchPhase phase);
    // Moves the marker onto the radio of COUNT players (2 or 4); any other count leaves it.
    void markCount(int count);
    // Hides and removes the page and gives the menu its bottom bar and buttons back.
    void close();
    // Removes the page for the colour page that follows it.
    void leaveForColours();

    engine::ui::Layout* page() const { return page_.get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }
    engine::ui::Button* twoPlayerRadio() const { return two_.get(); }
    engine::ui::Button* fourPlayerRadio() const { return four_.get(); }
    engine::Sprite* playerCountMarker() const { return marker_.get(); }

  private:
    explicit PlayerCountPage(PageHost& host);
    void build(const Handlers& handlers);

    PageHost& host_;
    StorageWrapper storage_;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
    engine::WeakRef<engine::ui::Button> two_;
    engine::WeakRef<engine::ui::Button> four_;
    engine::WeakRef<engine::Sprite> marker_;
};

}  // namespace menu
