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

class Utilities;

// The two code pages of a private room: the create page shows the room's code with its share button, the
// join page asks for a friend's code. Both go on to the colour page through their continue button and back
// to a new menu through their back button; there is no close button.
class RoomCodePage : public engine::LayerColor {
  public:
    enum class Kind { Create, Join };
    static constexpr int kZOrder = 10;
    static constexpr int kTagCodeLabel = 1;
    static constexpr const char* kJoinPrompt = "*Please enter room code";
    static constexpr const char* kDigitsOnly = "*Please enter digits only!";

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    struct Handlers {
        Handler proceed;  // "Create Room" or "JOIN ROOM"
        Handler back;
        Handler share;  // the create page's "Share Room"
    };

    // CODE is the create page's room code; the join page has none.
    static RoomCodePage* create(Kind kind, Utilities& builder, engine::Size size, engine::Vec2 origin,
                                int code, Handlers handlers);
    const char* kind() const override { return "RoomCodePage"; }

    Kind pageKind() const { return kind_; }
    engine::ui::Layout* page() const { return page_.get(); }
    engine::Label* codeLabel() const { return codeLabel_.get(); }
    engine::Label* joinMessageLabel() const { return message_.get(); }
    engine::ui::TextField* joinCodeField() const { return field_.get(); }
    engine::ui::Button* proceedButton() const { return proceed_.get(); }
    engine::ui::Button* backButton() const { return back_.get(); }
    engine::ui::Button* shareButton() const { return share_.get(); }

  private:
    explicit RoomCodePage(Kind kind) : kind_(kind) {}
    void buildCreate(Utilities& builder, engine::Size size, engine::Vec2 origin, int code,
                     const Handlers& handlers);
    void buildJoin(Utilities& builder, engine::Size size, engine::Vec2 origin, const Handlers& handlers);
    void addVersionNote(Utilities& builder, engine::Size size);

    Kind kind_;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::Label> codeLabel_;
    engine::WeakRef<engine::Label> message_;
    engine::WeakRef<engine::ui::TextField> field_;
    engine::WeakRef<engine::ui::Button> proceed_;
    engine::WeakRef<engine::ui::Button> back_;
    engine::WeakRef<engine::ui::Button> share_;
};
