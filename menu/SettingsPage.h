#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Switch.h"

class Utilities;

namespace engine {
class Label;
}

namespace menu {

// The settings page: the profile row that opens the profile editor, the sound and vibration switches and
// the privacy-policy link, on a dimming layer over the menu that is the page node itself. What a button or
// a switch means is the menu's: the page hands every touch to the handler the menu gave. As a node it is
// still the colour layer it draws, and says so to whoever reads the tree.
class SettingsPage : public engine::LayerColor {
  public:
    static constexpr int kTag = 1005;  // the page and its close button
    static constexpr int kTagProfileRow = 3001;
    static constexpr int kTagSoundSwitch = 10;
    static constexpr int kTagVibrationSwitch = 11;
    static constexpr int kTagPrivacy = 317;
    static constexpr int kZOrder = 10;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    using SwitchHandler = std::function<void(engine::ui::Switch*)>;
    struct Handlers {
        Handler close;
        Handler editProfile;  // both buttons of the profile row
        Handler privacy;
        SwitchHandler switched;  // either switch, told apart by its tag
    };
    // The switches' states as the page opens; set from code, they report no change.
    struct Switches {
        bool sound = false;
        bool vibration = false;
    };

    // The page starts hidden on its visible layer; the opener shows it.
    static SettingsPage* create(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                                Switches switches, Handlers handlers);

    engine::ui::Layout* page() const { return page_.get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }

  private:
    SettingsPage() = default;
    void build(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin, Switches switches,
               const Handlers& handlers);
    engine::ui::Switch* addSwitch(engine::Vec2 at, int tag, bool on, int zOrder,
                                  const SwitchHandler& switched);
    engine::Label* addCaption(Utilities& builder, const std::string& text, float fontSize, engine::Vec2 at);

    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
};

}  // namespace menu
