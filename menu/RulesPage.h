#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class PageHost;
class Utilities;

// The help page: the rules of the game on nine cards in a scrolling list, on a dimming layer over the menu
// that is the page node itself. The layer, the page and its close button carry one tag; the close goes to
// the handler the menu gives (the shared close handler, which asks the page to close). While it is open
// the page takes the menu's buttons away, all but the winners, help and share buttons. As a node it is
// still the colour layer it draws, and says so to whoever reads the tree.
class RulesPage : public engine::LayerColor {
  public:
    static constexpr int kTag = 1006;
    static constexpr int kZOrder = 10;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;

    // The page starts hidden on its visible layer; show() opens it.
    static RulesPage* create(PageHost& host, Handler close);

    void show();
    // Takes the page off the menu and gives the menu the buttons it took away.
    void close();

    engine::ui::Layout* helpLayout() const { return page_.get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }

  private:
    explicit RulesPage(PageHost& host) : host_(host) {}
    void build(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
               const Handler& closeHandler);
    static engine::ui::Button* ruleCard(int number, const char* rule);

    PageHost& host_;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
};
