#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/core/Widget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "online/DimmedScreen.h"

// "Quit Game?": the online match's exit dialog, warning that quitting hands the win to the opponent. It
// takes every touch outside its buttons but does not stop the turn clock. YES hands the leaving to its
// owner (sign-out and disconnection), once; NO takes away this dialog and nothing else.
class QuitDialog : public DimmedScreen {
  public:
    static constexpr int kTag = 7002;
    static constexpr int kYesTag = 1;
    static constexpr int kNoTag = 0;
    static constexpr int kZOrder = 10;

    using Callback = std::function<void()>;

    // Replaces an earlier quit dialog, removes the waiting indicator and shows the dialog on SCENE.
    static QuitDialog* renderQuitLayout(engine::Node* scene, engine::Size visibleSize,
                                        engine::Vec2 visibleOrigin, Callback onYes, Callback onNo);

    const char* kind() const override { return "QuitDialog"; }

    void cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    engine::ui::Layout* alertPanel() const { return alertPanel_.get(); }
    engine::ui::Button* yesButton() const { return yesButton_.get(); }
    engine::ui::Button* noButton() const { return noButton_.get(); }

  protected:
    QuitDialog() = default;

  private:
    void build(engine::Size visibleSize, engine::Vec2 visibleOrigin);
    void close();

    Callback onYes_;
    Callback onNo_;
    bool answered_ = false;
    engine::WeakRef<engine::ui::Layout> alertPanel_;
    engine::WeakRef<engine::ui::Button> yesButton_;
    engine::WeakRef<engine::ui::Button> noButton_;
};
