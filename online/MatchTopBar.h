#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/core/Widget.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

// The bar across the top of the online match, for the whole match: the Back button, which asks its owner
// to open the quit dialog, and the pot (0 until the match starts, then twice the entry fee). It comes with
// the full-screen background picture below everything.
class MatchTopBar : public engine::ui::Layout {
  public:
    static constexpr int kBackTag = 2007;
    static constexpr int kZOrder = 2;
    static constexpr int kBackgroundZOrder = 1;
    static constexpr float kHeight = 60;

    // Adds the background and the bar to SCENE. ON_BACK runs when Back is pressed, after Back has stopped
    // taking touches (the owner turns it on again when the player stays).
    static MatchTopBar* renderTopLayout(engine::Node* scene, engine::Size visibleSize,
                                        engine::Vec2 visibleOrigin, std::function<void()> onBack);

    const char* kind() const override { return "MatchTopBar"; }

    void cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    // Shows POT as a plain decimal number.
    void setPot(int pot);
    engine::ui::Button* backButton() const { return backButton_.get(); }
    engine::Label* potLabel() const { return potLabel_.get(); }

  protected:
    MatchTopBar() = default;

  private:
    void build(engine::Size visibleSize, engine::Vec2 visibleOrigin);

    std::function<void()> onBack_;
    engine::WeakRef<engine::ui::Button> backButton_;
    engine::WeakRef<engine::Label> potLabel_;
};
