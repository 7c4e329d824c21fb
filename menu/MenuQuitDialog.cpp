/*
 * Asks whether to quit, with YES and NO buttons and an ad banner requested while the dialog is
 * built. create() takes over the list of buttons with their earlier touch states and build() lays
 * out the dialog; the answers go to the caller's handler, told apart by tag. close() has to be
 * called to end it, since it hides the banner and gives the touch states back.
 */
#include "menu/MenuQuitDialog.h"

#include "app/KitNames.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/PageFrame.h"
#include "menu/PageHost.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};

}  // namespace

namespace menu {

MenuQuitDialog* MenuQuitDialog::create(PageHost& host, Handler answer, TouchStates touchBefore) {
    auto* dialog = track(new MenuQuitDialog(host, std::move(touchBefore)));
    dialog->build(answer);
    return dialog;
}

void MenuQuitDialog::build(const Handler& answer) {
    Utilities& builder = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 origin = host_.pageVisibleOrigin();
    const float w = size.width;
    const float h = size.height;

    // The dialog takes its height from its board below.
    Layout* dialog = PageFrame::dressWithPage(
        *this, size, origin, {{}, {origin.x + w / 2, origin.y + 0.48f * h}, engine::Vec2{0.5f, 0.5f}});
    setTag(kTag);
    dialog->setTouchEnabled(true);
    layout_ = dialog;

    engine::Sprite* board = builder.addSpriteInLayout("selectcolor_bg.png", {}, dialog, 1);
    // The board is added without a position because the dialog's height depends on it: a board 400
    // high gives 420, and the board is then centred at 210. The header and everything under it are
    // placed from there, so this order matters.
    dialog->setContentSize({w, board->contentSize().height + 20});
    board->setPosition(dialog->contentSize().width / 2, dialog->contentSize().height / 2);
    engine::Sprite* header = builder.addSpriteInLayout(
        "selectcolor_board.png", {board->position().x, board->position().y + board->contentSize().height / 2},
        dialog, 2);

    engine::Label* title = PageFrame::addTitle(builder, dialog, "EXIT", 40, header->position());
    title->setLocalZOrder(3);
    engine::Label* message = builder.addtitleLabelInLayout("Do you want to quit?", kFont, 35,
                                                           {board->position().x, header->position().y - 80},
                                                           {255, 0, 0, 255}, dialog, 3);
    message->setAnchorPoint({0.5f, 0.5f});
    message->setOpacity(180);

    kits::Kits::ads().show(app::kitnames::kQuitBanner);

    const float buttonY = message->position().y - 170;
    auto addAnswer = [&](const char* picture, const char* word, float x, int tag) {
        Button* button = builder.addButtonInLayout(picture, word, kFont, 25, {x, buttonY}, kWhite, kWhite,
                                                   answer, dialog, 3);
        button->setTag(tag);
    };
    addAnswer("yes.png", "YES", board->position().x - 80, kTagYes);
    addAnswer("no.png", "NO", board->position().x + 80, kTagNo);
}

void MenuQuitDialog::close() {
    kits::Kits::ads().hide(app::kitnames::kQuitBanner);
    // Each button gets back the state it had before, so one that was off stays off. Buttons gone
    // in the meantime are skipped, and clearing the list keeps a second call from applying old
    // states again.
    for (auto& [button, touchable] : touchBefore_) {
        if (Button* existing = button.get()) existing->setTouchEnabled(touchable);
    }
    touchBefore_.clear();
    PageFrame::hideAndRemove(layout_.get());
    PageFrame::hideAndRemove(this);
}

}  // namespace menu
