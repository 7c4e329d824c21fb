#pragma once

#include <functional>

#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class RoomPageHost;
class Utilities;

// The private room page of play-with-friend: CREATE ROOM or JOIN ROOM, which open the room's create or join
// page in its place and store the mode, a close button and a tip. Built hidden; the menu shows it.
class PrivateRoomPage : public engine::LayerColor {
  public:
    static constexpr int kTagCreate = 8007;
    static constexpr int kTagJoin = 8008;
    static constexpr int kTagClose = 1001;
    static constexpr int kZOrder = 10;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;

    static PrivateRoomPage* create(RoomPageHost& host);
    const char* kind() const override { return "PrivateRoomPage"; }

    engine::ui::Layout* page() const { return page_.get(); }
    void showPage();
    void close();
    // CREATE ROOM and JOIN ROOM, no click sound.
    void CreateOrJoinRoomBtnClicked(engine::Widget* sender, engine::TouchPhase phase);
    // The close button: the page goes and the menu takes touches again.
    void loginCancelBtnClick(engine::Widget* sender, engine::TouchPhase phase);

  private:
    explicit PrivateRoomPage(RoomPageHost& host) : host_(host) {}
    void build(Utilities& builder, engine::Size size, engine::Vec2 origin, const Handler& choose,
               const Handler& close);

    RoomPageHost& host_;
    engine::WeakRef<engine::ui::Layout> page_;
};
