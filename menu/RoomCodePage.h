#pragma once

#include <functional>
#include <string>

#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

class RoomPageHost;
class Utilities;

// The two code pages of a private room: the create page shows the room's code with its share button, the
// join page asks for a friend's code and checks it. Both go on to the colour page through their continue
// button and back to a new menu through their back button; there is no close button.
class RoomCodePage : public engine::LayerColor {
  public:
    enum class Kind { Create, Join };
    static constexpr int kZOrder = 10;
    static constexpr int kTagCodeLabel = 1;
    static constexpr const char* kJoinPrompt = "*Please enter room code";
    static constexpr const char* kDigitsOnly = "*Please enter digits only!";

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;

    // CODE is the create page's room code; the join page has none.
    static RoomCodePage* create(RoomPageHost& host, Kind kind, int code);
    const char* kind() const override { return "RoomCodePage"; }

    // "Create Room" or "JOIN ROOM", no click sound. The join page takes one to nine digits that make a code
    // other than 0 and says what is wrong with anything else; an empty field does nothing.
    void joinRoomBtnClicked(engine::Widget* sender, engine::TouchPhase phase);
    // Acts on the first touch, without waiting for the release.
    void backButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    // The create page's "Share Room".
    void shareBtnClick(engine::Widget* sender, engine::TouchPhase phase);

    Kind pageKind() const { return kind_; }
    engine::ui::Layout* page() const { return page_.get(); }
    engine::Label* codeLabel() const { return codeLabel_.get(); }
    engine::Label* joinMessageLabel() const { return message_.get(); }
    engine::ui::TextField* joinCodeField() const { return field_.get(); }
    engine::ui::Button* proceedButton() const { return proceed_.get(); }
    engine::ui::Button* backButton() const { return back_.get(); }
    engine::ui::Button* shareButton() const { return share_.get(); }

  private:
    struct Handlers {
        Handler proceed;
        Handler back;
        Handler share;
    };
    RoomCodePage(RoomPageHost& host, Kind kind) : host_(host), kind_(kind) {}
    void buildCreate(Utilities& builder, engine::Size size, engine::Vec2 origin, int code,
                     const Handlers& handlers);
    void buildJoin(Utilities& builder, engine::Size size, engine::Vec2 origin, const Handlers& handlers);
    void addVersionNote(Utilities& builder, engine::Size size);

    RoomPageHost& host_;
    Kind kind_;
    bool leaving_ = false;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::Label> codeLabel_;
    engine::WeakRef<engine::Label> message_;
    engine::WeakRef<engine::ui::TextField> field_;
    engine::WeakRef<engine::ui::Button> proceed_;
    engine::WeakRef<engine::ui::Button> back_;
    engine::WeakRef<engine::ui::Button> share_;
};
