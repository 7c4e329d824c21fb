/*
 * Offers creating or joining a private room and hands over to the matching code page. The node is
 * its own dimming layer; PrivateRoomFrame supplies the layout, board and header, and build places
 * the buttons from their positions. The layout stays hidden until showPage is called. A choice
 * removes this page, opens the next one through the host and stores the mode, whereas the close
 * button removes it and gives the menu its touch back.
 */
#include "menu/PrivateRoomPage.h"

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menu/PrivateRoomFrame.h"
#include "menu/RoomPageHost.h"

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kTipsColour{245, 173, 64};
constexpr const char* kTips =
    "Tips: \n Enter room code to join the rooom and \n enjoy the game with your friend";

}  // namespace

PrivateRoomPage* PrivateRoomPage::create(RoomPageHost& host) {
    auto* page = track(new PrivateRoomPage(host));
    // The handlers capture the bare page pointer, so they may run only while the page exists.
    page->build(
        host.pageBuilder(), host.pageVisibleSize(), host.pageVisibleOrigin(),
        [page](engine::Widget* sender, engine::TouchPhase phase) {
            page->CreateOrJoinRoomBtnClicked(sender, phase);
        },
        [page](engine::Widget* sender, engine::TouchPhase phase) {
            page->loginCancelBtnClick(sender, phase);
        });
    return page;
}

void PrivateRoomPage::build(Utilities& ui, engine::Size size, engine::Vec2 o, const Handler& choose,
                            const Handler& close) {
    const PrivateRoomFrame frame = PrivateRoomFrame::build(
        *this, ui, size, o, {o.x + size.width / 2, o.y + 0.6f * size.height}, "PRIVATE ROOM", 1);
    engine::ui::Layout* page = frame.page;
    // This hides the layout with its board and buttons. The tips strip hangs on the node itself
    // and is not covered by it.
    page->setVisible(false);
    page_ = page;
    const engine::Vec2 boardAt = frame.board->position();

    engine::Label* separator =
        ui.addtitleLabelInLayout("OR", kFont, 30, {boardAt.x, boardAt.y - 5}, {255, 0, 0, 255}, page, 2);
    separator->setAnchorPoint({0.5f, 0.5f});
    // Both buttons are measured from the separator. With the board's centre at y 300, OR is at
    // 295, CREATE ROOM at 370 and JOIN ROOM at 225.
    const float orY = separator->position().y;
    ui.addButtonInLayout("Guest_Bg.png", "CREATE ROOM", kFont, 28, {boardAt.x, orY + 75}, kWhite, kWhite,
                         choose, page, 2)
        ->setTag(kTagCreate);
    ui.addButtonInLayout("Facebook_Bg.png", "JOIN ROOM", kFont, 28, {boardAt.x, orY - 70}, kWhite, kWhite,
                         choose, page, 2)
        ->setTag(kTagJoin);
    engine::ui::Button* closeButton = ui.addButtonWithLabelInLayout(
        "btn_red_bg.png", "cancel.png", "", kFont, 20,
        {0.925f * page->contentSize().width, frame.header->position().y}, kWhite, kWhite, close, page, 2);
    closeButton->setScale9Enabled(true);
    closeButton->setScale(0.7f);
    closeButton->setTag(kTagClose);

    engine::ui::Layout* tips = engine::ui::Layout::create();
    tips->setLayoutType(engine::ui::LayoutType::Absolute);
    tips->setBackgroundType(engine::ui::BackgroundType::Solid);
    tips->setBackgroundColor(kTipsColour);
    tips->setContentSize({0.82f * size.width, o.y + 80});
    // The strip is a child of this node, as the layout is, so the layout's y can be used directly
    // to set it 300 lower.
    tips->setPosition(0.1f * size.width, page->position().y - 300);
    addChild(tips, 1);
    // 100 right of the strip's own x; not 10 below its top, where the first line would stand over the
    // strip's upper edge on the menu beneath: halfway up instead.
    engine::Label* tip =
        ui.addtitleLabelInLayout(kTips, kFont, 15, {tips->position().x + 100, tips->contentSize().height / 2},
                                 {255, 255, 255, 255}, tips, 1);
    // The middle anchor makes the given height the centre of the three lines: with a zero origin
    // the strip is 80 high and the text is centred at 40.
    tip->setAnchorPoint({0.5f, 0.5f});
    tip->enableBold();
}

void PrivateRoomPage::showPage() {
    if (engine::ui::Layout* page = page_.get()) page->setVisible(true);
}

// Takes down the page alone. Giving the menu its touch back is left to the caller, as
// loginCancelBtnClick does.
void PrivateRoomPage::close() {
    setVisible(false);
    if (engine::ui::Layout* page = page_.get()) page->setVisible(false);
    removeFromParent();
}

void PrivateRoomPage::CreateOrJoinRoomBtnClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    const int tag = sender->tag();
    // Checked before anything is removed, so an unknown tag leaves the page standing.
    if (tag != kTagCreate && tag != kTagJoin) return;
    // The code page takes this page's place; the menu outlives it.
    RoomPageHost& host = host_;
    // From here on only locals are used, so the rest does not depend on this page outliving its
    // removal.
    removeFromParent();
    StorageWrapper storage;
    storage.setshareInstance();
    if (tag == kTagCreate) {
        host.openCodePage(RoomPageHost::CodePage::Create);
        // Create is stored as 0 and join as 1, in both cases after openCodePage has returned; code
        // run while that page opens still reads the previous mode.
        storage.setIntegerForKey(app::keys::room_private_mode, 0);
    } else {
        host.openCodePage(RoomPageHost::CodePage::Join);
        storage.setIntegerForKey(app::keys::room_private_mode, 1);
    }
}

void PrivateRoomPage::loginCancelBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    // The click sounds for any finished touch that arrives here, but only the close button's tag
    // goes on to close the page.
    if (sender->tag() != kTagClose) return;
    close();
    host_.setMenuButtonsTouch(true);
}
