#pragma once

#include <functional>

#include "app/StorageWrapper.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class PageHost;

namespace menu {

// The colour page: the four colour buttons with the marker on the chosen one, PLAY and the close button,
// on a dimming layer over the menu that is the page node itself. A choice moves the marker and is stored at
// once, as the mode flags say (the computer match's colour sequence, the online colour or the private
// one); the first colour is chosen and stored as the page opens. PLAY and the close button go to the
// handlers the menu gives (the hand-over, and the shared close handler, which asks the page to close). As a
// node it is still the colour layer it draws, and says so to whoever reads the tree.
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
    };

    // The marker starts on the first colour, which is stored.
    static ColourPage* create(PageHost& host, Handlers handlers);

    // Any colour button, told apart by the tag.
    void selectColorBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    // Puts the marker, in that colour's picture, on the button of COLOUR (0 to 3); any other colour leaves
    // it.
    void markColour(int colour);
    // Hides and removes the page and gives the menu its bottom bar and buttons back.
    void close();
    // Removes the page for the not-enough-coins view, which gives the menu back when it closes.
    void leaveForFreeCoins();

    // What choosing COLOUR (0 to 3) stores, by the mode flags in STORAGE.
    static void storeChoice(StorageWrapper& storage, int colour);
    // The colour sequence of a match against the computer, the human's colour first.
    static void setVirtualPlayerSequence(StorageWrapper& storage, int human, int computer);
    static void setSequencewithThreeVirtualPlayer(StorageWrapper& storage, int a, int b, int c, int d);

    engine::ui::Layout* colorLayout() const { return page_.get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }

  private:
    explicit ColourPage(PageHost& host);
    void build(const Handlers& handlers);

    PageHost& host_;
    StorageWrapper storage_;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
};

}  // namespace menu
