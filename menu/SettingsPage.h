#pragma once

#include <functional>
#include <string>

#include "app/StorageWrapper.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Switch.h"

class PageHost;
class Utilities;

namespace engine {
class Label;
}

namespace menu {

// The settings page: the profile row that opens the profile editor, the sound and vibration switches and
// the privacy-policy link, on a dimming layer over the menu that is the page node itself. The switches
// store their settings at once; the profile row and the close button go to the handlers the menu gives
// (the profile editor is the menu's, and so is the shared close handler, which asks the page to close).
// As a node it is still the colour layer it draws, and says so to whoever reads the tree.
class SettingsPage : public engine::LayerColor {
  public:
    static constexpr int kTag = 1005;  // the page and its close button
    static constexpr int kTagProfileRow = 3001;
    static constexpr int kTagSoundSwitch = 10;
    static constexpr int kTagVibrationSwitch = 11;
    static constexpr int kTagPrivacy = 317;
    static constexpr int kZOrder = 10;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    struct Handlers {
        Handler close;
        Handler editProfile;  // both buttons of the profile row
        Handler privacy;
    };

    // The page starts hidden on its visible layer, its switches in the stored states; show() opens it.
    static SettingsPage* create(PageHost& host, Handlers handlers);

    void show();
    // Either switch, told apart by its tag: the new state is stored at once.
    void switchChangedBtnClick(engine::ui::Switch* sender);
    void openPrivacyPolicy();
    // Hides and removes the page and gives the menu its buttons back.
    void close();
    // Hides and removes the page under the profile editor, which builds the menu anew when it closes.
    void leaveForProfileEditor();

    engine::ui::Layout* page() const { return page_.get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }
    engine::ui::Switch* soundSwitch() const { return sound_.get(); }
    engine::ui::Switch* vibrationSwitch() const { return vibration_.get(); }

  private:
    explicit SettingsPage(PageHost& host);
    void build(const Handlers& handlers);
    engine::ui::Switch* addSwitch(engine::Vec2 at, int tag, bool on, int zOrder);
    engine::Label* addCaption(Utilities& builder, const std::string& text, float fontSize, engine::Vec2 at);

    PageHost& host_;
    StorageWrapper storage_;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
    engine::WeakRef<engine::ui::Switch> sound_;
    engine::WeakRef<engine::ui::Switch> vibration_;
};

}  // namespace menu
