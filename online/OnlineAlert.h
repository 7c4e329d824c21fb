#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/core/Widget.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "online/DimmedScreen.h"

// The online match's "Oopss!!" alert: a dimmed screen with a board, the message and one OK button. Every
// trouble that ends a match shows it; OK hands the way out to its owner (the match disconnects, and the
// disconnection leads back to the menu). The alert never goes by itself and OK does not remove it: it stays
// until the scene goes. It takes no touches outside its OK, so what lies below still answers unless its
// owner switches it off. A second alert stacks above the first.
class OnlineAlert : public DimmedScreen {
  public:
    static constexpr int kTag = 303;
    static constexpr int kOkTag = 269;
    static constexpr int kZOrder = 10;
    static constexpr const char* kTitle = "Oopss!!";
    static constexpr const char* kNoConnection = "No Internet Connection.";
    // With no usable connection the match waits this long for OK before it disconnects by itself.
    static constexpr float kNoConnectionSeconds = 60.0f;

    using Callback = std::function<void()>;

    // Builds the alert with MESSAGE ("\n" breaks a line) and adds it to SCENE. ON_OK runs on every OK.
    static OnlineAlert* goToHome(engine::Node* scene, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                                 const std::string& message, Callback onOk);
    // The connectivity watch's alert: "No Internet Connection." with the no-connection picture, and
    // ON_TIMEOUT once kNoConnectionSeconds later unless the scene has gone by then.
    static OnlineAlert* raiseNoConnection(engine::Node* scene, engine::Size visibleSize,
                                          engine::Vec2 visibleOrigin, Callback onOk, Callback onTimeout);

    const char* kind() const override { return "OnlineAlert"; }

    void okAlertButtonclicked(engine::Widget* sender, engine::TouchPhase phase);
    // Shows the no-connection picture and moves the message down to make room for it.
    void showNoConnection();

    engine::ui::Layout* alertPanel() const { return alertPanel_.get(); }
    engine::Sprite* alertBoard() const { return alertBoard_.get(); }
    engine::Label* alertMessageLabel() const { return alertMessageLabel_.get(); }
    engine::Sprite* noInternetIcon() const { return noInternetIcon_.get(); }
    engine::ui::Button* okButton() const { return okButton_.get(); }

  protected:
    OnlineAlert() = default;

  private:
    void build(engine::Size visibleSize, engine::Vec2 visibleOrigin, const std::string& message);

    Callback onOk_;
    engine::WeakRef<engine::ui::Layout> alertPanel_;
    engine::WeakRef<engine::Sprite> alertBoard_;
    engine::WeakRef<engine::Label> alertMessageLabel_;
    engine::WeakRef<engine::Sprite> noInternetIcon_;
    engine::WeakRef<engine::ui::Button> okButton_;
};
