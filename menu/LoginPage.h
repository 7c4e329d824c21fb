#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class ProfilePageHost;
class Utilities;

namespace menu {

// The login page: the full-screen background with one way in, the guest login, which opens the profile
// editor over it. Its layer only holds the page: unlike the other pages' layers it dims nothing. As a node
// it is still the colour layer it draws, and says so to whoever reads the tree.
class LoginPage : public engine::LayerColor {
  public:
    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;

    static LoginPage* create(ProfilePageHost& host);

    // "Guest Login": the analytics event, then the profile editor. Nothing is stored here.
    void guestBtnClick(engine::Widget* sender, engine::TouchPhase phase);

    engine::ui::Layout* view() const { return view_.get(); }
    engine::ui::Button* guestButton() const { return guest_.get(); }

  private:
    explicit LoginPage(ProfilePageHost& host) : host_(host) {}
    void build(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
               const Handler& guest);

    ProfilePageHost& host_;
    engine::WeakRef<engine::ui::Layout> view_;
    engine::WeakRef<engine::ui::Button> guest_;
};

}  // namespace menu
