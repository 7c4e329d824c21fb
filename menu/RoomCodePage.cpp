/*
 * Builds one of two private-room pages and turns its touches into stored settings and calls on the
 * host. create() ties the buttons to the handlers, then lays out the create or the join page
 * inside the same kind of frame. Two stored settings steer the handlers: room_private_mode tells
 * the continue button whether a code has to be read from the field, and room_private_code is what
 * joining writes and sharing reads. Widgets that belong to one page stay null on the other.
 */
#include "menu/RoomCodePage.h"

#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/SnapshotShare.h"
#include "app/StorageWrapper.h"
#include "app/Utilities.h"
#include "engine/render/Sprite.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/MenuConfiguration.h"
#include "menu/PrivateRoomFrame.h"
#include "menu/RoomCode.h"
#include "menu/RoomPageHost.h"

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr const char* kVersionNote = "*To play the game, you \n should be on latest version";
constexpr const char* kShareNote = "*Share this room code \nwith friends & ask them \nto join";
constexpr const char* kInviteText = "Let's Play Pawnloom! Join private room using code : ";

}  // namespace

RoomCodePage* RoomCodePage::create(RoomPageHost& host, Kind kind, int code) {
    auto* page = track(new RoomCodePage(host, kind));
    Handlers handlers;
    handlers.proceed = [page](engine::Widget* sender, engine::TouchPhase phase) {
        page->joinRoomBtnClicked(sender, phase);
    };
    handlers.back = [page](engine::Widget* sender, engine::TouchPhase phase) {
        page->backButtonClicked(sender, phase);
    };
    handlers.share = [page](engine::Widget* sender, engine::TouchPhase phase) {
        page->shareBtnClick(sender, phase);
    };
    Utilities& builder = host.pageBuilder();
    if (kind == Kind::Create)
        page->buildCreate(builder, host.pageVisibleSize(), host.pageVisibleOrigin(), code, handlers);
    else
        page->buildJoin(builder, host.pageVisibleSize(), host.pageVisibleOrigin(), handlers);
    return page;
}

void RoomCodePage::joinRoomBtnClicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    StorageWrapper storage;
    storage.setshareInstance();
    // The stored mode decides here, not kind_: whoever opens the join page must have stored 1, or
    // the field would be passed over. With any other value the page moves on and leaves the stored
    // code as it is.
    if (storage.getIntegerForKey(app::keys::room_private_mode) == 1) {
        engine::ui::TextField* field = field_.get();
        if (!field) return;
        field->detachWithIME();
        const std::string typed = field->text();
        if (typed.empty()) return;
        // A bad character and a zero both come back empty: "12a" gets the digits message, "000"
        // the prompt, while "00042" goes on as 42.
        const std::optional<int> code = RoomCode::parse(typed);
        if (!code) {
            // Digits that make 0 are no code at all (0 would seat the player with a stranger): the page
            // asks for the room's code again rather than for digits.
            if (engine::Label* message = message_.get())
                message->setString(RoomCode::isDigits(typed) ? kJoinPrompt : kDigitsOnly);
            return;
        }
        storage.setIntegerForKey(app::keys::room_private_code, *code);
    }
    // Taken before removeFromParent(), which may destroy the page: the reference is to the host
    // itself and stays good without host_.
    RoomPageHost& host = host_;
    removeFromParent();
    host.openColourPage();
}

void RoomCodePage::backButtonClicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    // The first touch acts, without waiting for the release; the rest of that touch finds the menu gone.
    if (phase != engine::TouchPhase::Began || leaving_) return;
    // Set before the calls that follow, so a second touch that begins while the menu is going, say
    // from another finger, does not leave twice.
    leaving_ = true;
    kits::Kits::ads().hide(app::kitnames::kMenuBanner);
    host_.leaveForNewMenu();
}

void RoomCodePage::shareBtnClick(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    StorageWrapper storage;
    storage.setshareInstance();
    // Read from storage, not from the label: the code must have been stored before this touch, and
    // must be the one given to create(), or the invitation would name another room.
    const int code = storage.getIntegerForKey(app::keys::room_private_code);
    app::snapshotshare::share(kInviteText + std::to_string(code), menuconfig::kShareTitle, "");
    host_.listenToShare();
}

void RoomCodePage::buildCreate(Utilities& ui, engine::Size size, engine::Vec2 o, int code,
                               const Handlers& handlers) {
    const PrivateRoomFrame frame = PrivateRoomFrame::build(
        *this, ui, size, o, {o.x + size.width / 2, o.y + 0.5f * size.height}, "PRIVATE ROOM", 1);
    engine::ui::Layout* page = frame.page;
    // addVersionNote() reads page_ at the end, so it is set before that call.
    page_ = page;
    const engine::Vec2 boardAt = frame.board->position();

    // The plate has no handler: it is a button used for its picture and caption, and the returned
    // label is what codeLabel() gives out.
    engine::Label* plate = ui.addButtonWithReturnLabel(
        "Facebook_Bg.png", "", "Room Code: " + std::to_string(code), kFont, 20,
        {boardAt.x, frame.header->position().y - 95}, kWhite, kWhite, nullptr, page, 2, false, kTagCodeLabel);
    codeLabel_ = plate;
    engine::Label* note =
        ui.addtitleLabelInLayout(kShareNote, kFont, 20, {boardAt.x, boardAt.y - 5}, kRed, page, 2);
    note->setAnchorPoint({0.5f, 0.5f});
    note->setAlignment(engine::TextAlignment::Center, note->style().verticalAlignment);

    engine::ui::Button* proceed =
        ui.addButtonInLayout("Guest_Bg.png", "Create Room", kFont, 30, {0.65f * boardAt.x, boardAt.y - 70},
                             kWhite, kWhite, handlers.proceed, page, 2);
    proceed->setScale(0.55f);
    proceed_ = proceed;
    // On the same line as the first button; x comes from that button's content width, not its
    // position: a width of 300 gives 340.
    engine::ui::Button* share = ui.addButtonInLayout(
        "Guest_Bg.png", "Share Room", kFont, 30, {proceed->contentSize().width + 40, proceed->position().y},
        kWhite, kWhite, handlers.share, page, 2);
    share->setScale(0.55f);
    share_ = share;
    engine::ui::Button* back = ui.addButtonInLayout("Back.png", "", kFont, 20,
                                                    {proceed->position().x + 95, proceed->position().y - 60},
                                                    kWhite, kWhite, handlers.back, page, 2);
    back->setScale(0.8f);
    back_ = back;
    addVersionNote(ui, size);
}

void RoomCodePage::buildJoin(Utilities& ui, engine::Size size, engine::Vec2 o, const Handlers& handlers) {
    const PrivateRoomFrame frame = PrivateRoomFrame::build(
        *this, ui, size, o, {o.x + size.width / 2, o.y + 0.5f * size.height}, "JOIN ROOM", 1);
    engine::ui::Layout* page = frame.page;
    page_ = page;
    const engine::Vec2 headerAt = frame.header->position();

    engine::Label* message =
        ui.addtitleLabelInLayout(kJoinPrompt, kFont, 22, {headerAt.x, headerAt.y - 60}, kRed, page, 2);
    message->setAnchorPoint({0.5f, 0.5f});
    message_ = message;
    engine::Sprite* box =
        ui.addSpriteInLayout("text-box1.png", {headerAt.x, message->position().y - 70}, page, 2);
    engine::ui::TextField* field =
        ui.addTextFieldInLayout("Tap to enter room code", "", kFont, 22, {0, 0, 0}, box->position(), page, 2);
    // No text has been put in yet, so the limit can be switched on before its length is set; the
    // profile's name field, filled first, needs the other order. The length matches what
    // RoomCode::parse() accepts.
    field->setMaxLengthEnabled(true);
    field->setMaxLength(RoomCode::kMaxDigits);
    field_ = field;
    engine::ui::Button* proceed = ui.addButtonInLayout("Guest_Bg.png", "JOIN ROOM", kFont, 25,
                                                       {box->position().x, box->position().y - 90}, kWhite,
                                                       kWhite, handlers.proceed, page, 2);
    proceed_ = proceed;
    back_ =
        ui.addButtonInLayout("Back.png", "", kFont, 25, {proceed->position().x, proceed->position().y - 75},
                             kWhite, kWhite, handlers.back, page, 2);
    addVersionNote(ui, size);
}

void RoomCodePage::addVersionNote(Utilities& ui, engine::Size size) {
    engine::ui::Layout* page = page_.get();
    // The note hangs from this layer, not from the frame's page, but takes its height from that
    // page: with the page at y 400 and 500 high, it lands at 400 + 5 - 300 = 105.
    engine::Label* note =
        ui.addtitleLabel(kVersionNote, kFont, 20,
                         {0.5f * size.width, page->position().y + 0.01f * page->contentSize().height - 300},
                         {255, 255, 255, 255}, this, 1);
    note->setAnchorPoint({0.5f, 0.5f});
    note->setAlignment(engine::TextAlignment::Center, note->style().verticalAlignment);
}
