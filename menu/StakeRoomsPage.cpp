#include "menu/StakeRoomsPage.h"

#include <optional>
#include <string>

#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menu/PageFrame.h"
#include "menu/RoomPageHost.h"

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr int kPageZ = 4;

}  // namespace

StakeRoomsPage* StakeRoomsPage::create(RoomPageHost& host) {
    auto* page = track(new StakeRoomsPage(host));
    page->build(
        host.pageBuilder(), host.pageVisibleSize(), host.pageVisibleOrigin(),
        [page](engine::Widget* sender, engine::TouchPhase phase) {
            page->roomSelectionPlayButtonClicked(sender, phase);
        },
        [page](engine::Widget* sender, engine::TouchPhase phase) {
            page->ShopLayout_Cancel_click(sender, phase);
        });
    return page;
}

void StakeRoomsPage::roomSelectionPlayButtonClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    const int room = roomOfTag(sender->tag());
    if (room < 0) return;
    // The balance is checked against this room's own fee first: a room the player cannot pay leaves the
    // stored room as it was.
    StorageWrapper storage;
    storage.setshareInstance();
    const bool enough = storage.getIntegerForKey(app::keys::availablechips) >= entryFee(room);
    KitCalls::logClick(app::kitnames::kStakeRooms[room]);
    if (!enough) {
        host_.openNotEnoughCoins();
        return;
    }
    storage.setIntegerForKey(app::keys::goldenRoomKey, room);
    host_.handOverToOnlineMatch(false);
}

void StakeRoomsPage::ShopLayout_Cancel_click(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended || !parent()) return;
    removeFromParent();
    host_.setMenuButtonsTouch(true);
}

void StakeRoomsPage::leaveForFreeCoins() {
    if (engine::ui::Layout* page = page_.get()) page->removeFromParent();
    removeFromParent();
}

// Searches the table because the tags do not run in step with the indexes: 8012 is room 3, but
// 8015 is room 4. The close button's 8013 is not in the table and gives -1, so check the result
// before using it as an index.
int StakeRoomsPage::roomOfTag(int tag) {
    for (int room = 0; room < kRooms; ++room) {
        if (kRoomTags[static_cast<size_t>(room)] == tag) return room;
    }
    return -1;
}

void StakeRoomsPage::build(Utilities& ui, engine::Size size, engine::Vec2 o, const Handler& choose,
                           const Handler& close) {
    const float W = size.width;
    const float H = size.height;
    PageFrame::dress(*this, size, o);
    setTag(kTagDim);

    engine::ui::Layout* page =
        PageFrame::makePage({size, {o.x + 0.01f * W, o.y + 0.01f * H}, std::nullopt, kTagPage});
    page->setTouchEnabled(true);
    addChild(page, kPageZ);
    // Has to be set before the first addRoom, which fetches its parent layout from page_.
    page_ = page;
    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;

    engine::Sprite* panel =
        ui.addSpriteInLayout("select_room_layout.png", {o.x + 0.5f * pw, o.y + 0.5f * ph}, page, 2);
    engine::Sprite* header = ui.addSpriteInLayout(
        "selectRoom_label_bg.png",
        {panel->position().x, panel->position().y + panel->contentSize().height / 2}, page, 2);
    engine::ui::Button* closeButton = ui.addButtonInLayout("Cancel_Icon.png", "", kFont, 28,
                                                           {header->position().x + 200, header->position().y},
                                                           kWhite, kWhite, close, page, 2);
    closeButton->setTag(kTagClose);
    close_ = closeButton;
    engine::Label* title =
        ui.addtitleLabelInLayout("SELECT ROOM", kFont, 30, header->position(), kWhiteText, page, 2);
    title->setAnchorPoint({0.5f, 0.5f});
    title->enableOutline(kBlue, 2);
    title->enableShadow({0, 0, 0, 255}, {2, -2});

    // Two columns, three rows: each room below the one above by half its height and 80 more.
    addRoom(ui, 0, {0.633f * panel->position().x, title->position().y - 120}, choose);
    // Room 0 is added ahead of the others because its measured size and position fix the grid for
    // the remaining five.
    engine::ui::Button* first = roomButton(0);
    const engine::Size room = first->contentSize();
    const float left = first->position().x;
    // If room 0 is 200 wide and 100 high at (150, 600), right is 150 + 200 + 20 = 370, row2 is 600
    // - 50 - 80 = 470 and row3 is 340.
    const float right = left + room.width + 20;
    const float row2 = first->position().y - 0.5f * room.height - 80;
    const float row3 = row2 - 0.5f * room.height - 80;
    addRoom(ui, 1, {right, first->position().y}, choose);
    addRoom(ui, 2, {left, row2}, choose);
    addRoom(ui, 3, {right, row2}, choose);
    addRoom(ui, 4, {left, row3}, choose);
    addRoom(ui, 5, {right, row3}, choose);
}

// The room must be 0 to kRooms - 1, since it indexes both arrays unchecked. The parts hang from
// one another downwards: relative to the button's position the coins sit at +40, the prize at +10,
// the entry fee at -5 and the plate at -30, so moving one moves those after it.
void StakeRoomsPage::addRoom(Utilities& ui, int room, engine::Vec2 at, const Handler& choose) {
    engine::ui::Layout* page = page_.get();
    engine::ui::Button* button =
        ui.addButtonInLayout("selectshopoption_bg.png", "", kFont, 13, at, kWhite, kWhite, choose, page, 2);
    button->setTag(kRoomTags[static_cast<size_t>(room)]);
    rooms_[static_cast<size_t>(room)] = button;

    // A fee of 500 reads "1000 COINS" above "ENTRY : 500".
    const int fee = entryFee(room);
    engine::Sprite* coins = ui.addSpriteInLayout("coins.png", {at.x, at.y + 40}, page, 2);
    engine::Label* prize =
        ui.addtitleLabelInLayout(std::to_string(2 * fee) + " COINS", kFont, 15,
                                 {coins->position().x, coins->position().y - 30}, kRed, page, 2);
    prize->setAnchorPoint({0.5f, 0.5f});
    prize->enableBold();
    engine::Label* entry =
        ui.addtitleLabelInLayout("ENTRY : " + std::to_string(fee), kFont, 13,
                                 {prize->position().x, prize->position().y - 15}, kRed, page, 2);
    entry->setAnchorPoint({0.5f, 0.5f});
    entry->enableBold();
    // The plate shows PLAY; the room's button under it takes the touch.
    engine::ui::Button* plate = ui.addButtonInLayout("10_INR_board.png", "PLAY", kFont, 13,
                                                     {entry->position().x, entry->position().y - 25}, kWhite,
                                                     kWhite, nullptr, page, 2);
    plate->setTouchEnabled(false);
}
