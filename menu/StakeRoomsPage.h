#pragma once

#include <array>
#include <functional>

#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ludo/rules/Stakes.h"

class RoomPageHost;
class Utilities;

// The stake rooms page: a dimming layer over the menu with the six rooms of an online match, each with its
// entry fee and the winner's prize (twice the fee). A room the balance pays for stores its index and
// hands the menu over to the online match; one it does not opens the not-enough-coins view.
class StakeRoomsPage : public engine::LayerColor {
  public:
    static constexpr int kTagDim = 1003;
    static constexpr int kTagPage = 318;
    static constexpr int kTagClose = 8013;
    static constexpr int kZOrder = 10;
    static constexpr int kRooms = ludo::rules::kStakeRooms;
    // The room buttons' tags by room index; 8013 and 8014 belong to the close button and the colour page.
    static constexpr std::array<int, kRooms> kRoomTags = {8009, 8010, 8011, 8012, 8015, 8016};

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;

    static StakeRoomsPage* create(RoomPageHost& host);
    const char* kind() const override { return "StakeRoomsPage"; }

    // The room index of a room button's tag, -1 for any other tag.
    static int roomOfTag(int tag);
    static int entryFee(int room) { return ludo::rules::entryFee(room); }

    // A room's button, no click sound.
    void roomSelectionPlayButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    // The close button, no click sound: the page goes and the menu takes touches again.
    void ShopLayout_Cancel_click(engine::Widget* sender, engine::TouchPhase phase);
    // Removes the page for the not-enough-coins view.
    void leaveForFreeCoins();

    engine::ui::Layout* roomLayout() const { return page_.get(); }
    engine::ui::Button* roomButton(int room) const { return rooms_[static_cast<size_t>(room)].get(); }
    engine::ui::Button* closeButton() const { return close_.get(); }

  private:
    explicit StakeRoomsPage(RoomPageHost& host) : host_(host) {}
    void build(Utilities& builder, engine::Size size, engine::Vec2 origin, const Handler& choose,
               const Handler& close);
    void addRoom(Utilities& builder, int room, engine::Vec2 at, const Handler& choose);

    RoomPageHost& host_;
    engine::WeakRef<engine::ui::Layout> page_;
    engine::WeakRef<engine::ui::Button> close_;
    std::array<engine::WeakRef<engine::ui::Button>, kRooms> rooms_;
};
