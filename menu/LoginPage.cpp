/*
 * Shows a full-screen login picture with a single button and leads from it to the profile editor.
 * create() builds the layer and wires the button to guestBtnClick(), which logs the tap and then
 * asks the host to open the editor.
 */
#include "menu/LoginPage.h"

#include <optional>

#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menu/PageFrame.h"
#include "menu/ProfilePageHost.h"

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};

}  // namespace

namespace menu {

LoginPage* LoginPage::create(ProfilePageHost& host) {
    auto* page = track(new LoginPage(host));
    page->build(
        host.pageBuilder(), host.pageVisibleSize(), host.pageVisibleOrigin(),
        [page](engine::Widget* sender, engine::TouchPhase phase) { page->guestBtnClick(sender, phase); });
    return page;
}

void LoginPage::guestBtnClick(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    // Only the release acts, so one tap is logged once and opens one editor.
    if (phase != engine::TouchPhase::Ended) return;
    KitCalls::logClick(app::kitnames::kGuestLogin);
    host_.openProfileEditor();
}

void LoginPage::build(Utilities& builder, engine::Size size, engine::Vec2 origin, const Handler& guest) {
    const float w = size.width;
    const float h = size.height;
    PageFrame::dress(*this, size, origin);
    setOpacity(0);

    engine::ui::Layout* view =
        PageFrame::makePage({{w, h}, {origin.x + w / 2, origin.y + h / 2}, engine::Vec2{0.5f, 0.5f}});
    addChild(view);
    view_ = view;

    engine::Sprite* background =
        builder.addSpriteInLayout("background.png", {origin.x + w / 2, origin.y + h / 2}, view, 1);
    const engine::Size picture = background->contentSize();
    // Width and height are scaled separately, so the picture fills the screen even if that
    // distorts it: one of 1000 by 500 on a 1500 by 1000 screen gets 1.5 and 2. A picture of size
    // zero is left unscaled, which avoids a division by zero.
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(w / picture.width);
        background->setScaleY(h / picture.height);
    }

    const engine::Vec2 centre{view->contentSize().width / 2, view->contentSize().height / 2};
    engine::Sprite* board = builder.addSpriteInLayout("LoginBoard.png", centre, view, 1);
    // The header and the button are placed by the board's height, so they follow its picture: at
    // 400 the button is 88 above the centre.
    const float boardHeight = board->contentSize().height;
    engine::Sprite* header =
        builder.addSpriteInLayout("Login_bg.png", {centre.x, centre.y + boardHeight / 2}, view, 2);
    PageFrame::addTitle(builder, view, "Login", 40, header->position());

    guest_ =
        builder.addButtonInLayout("Guest_Bg.png", "Guest Login", kFont, 28,
                                  {centre.x, centre.y + 0.22f * boardHeight}, kWhite, kWhite, guest, view, 2);
    engine::Label* caption = builder.addtitleLabelInLayout(
        "* Earn 25k coins with Guest Login", kFont, 15, {centre.x, centre.y + 25}, {0, 0, 0, 255}, view, 2);
    caption->setAnchorPoint({0.5f, 0.5f});
}

}  // namespace menu
