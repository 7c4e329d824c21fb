#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class PageHost;

namespace menu {

// The menu's quit dialog, "EXIT" / "Do you want to quit?", with the quit banner, on a dimming layer over
// the menu that is the dialog node itself. It keeps the touch each menu button had before the first dialog
// opened; NO gives each its touch back, so that a page left open under the dialog stays the only page.
// Both answers go to the handler the menu gives (the shared close handler). As a node it is still the
// colour layer it draws, and says so to whoever reads the tree.
class MenuQuitDialog : public engine::LayerColor {
  public:
    static constexpr int kTag = 7002;
    static constexpr int kTagYes = 1;
    static constexpr int kTagNo = 0;
    static constexpr int kZOrder = 10;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    using TouchStates = std::vector<std::pair<engine::WeakRef<engine::ui::Button>, bool>>;

    // TOUCH_BEFORE is how the menu's buttons stood before the first dialog opened.
    static MenuQuitDialog* create(PageHost& host, Handler answer, TouchStates touchBefore);

    // NO: the banner goes, the buttons get back their touch, and the dialog goes.
    void close();

    const TouchStates& touchBefore() const { return touchBefore_; }
    engine::ui::Layout* quitLayout() const { return layout_.get(); }

  private:
    MenuQuitDialog(PageHost& host, TouchStates touchBefore)
        : host_(host), touchBefore_(std::move(touchBefore)) {}
    void build(const Handler& answer);

    PageHost& host_;
    TouchStates touchBefore_;
    engine::WeakRef<engine::ui::Layout> layout_;
};

}  // namespace menu
