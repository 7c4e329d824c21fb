/*
 * Turns a given layer into the dimming backdrop and builds the titled board page on it, returning
 * plain pointers that stay usable only while those nodes live.
 */
#include "menu/PrivateRoomFrame.h"

#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "menu/PageFrame.h"

PrivateRoomFrame PrivateRoomFrame::build(engine::LayerColor& dim, Utilities& ui, engine::Size size,
                                         engine::Vec2 origin, engine::Vec2 at, const std::string& title,
                                         int boardZ) {
    PageFrame::dress(dim, size, origin);
    dim.setOpacity(kDimOpacity);

    PrivateRoomFrame frame;
    engine::ui::Layout* page = engine::ui::Layout::create();
    page->setLayoutType(engine::ui::LayoutType::Absolute);
    page->setAnchorPoint({0.5f, 0.5f});
    page->setPosition(at);
    dim.addChild(page, 1);
    frame.page = page;
    // The board's first position is provisional. It must exist before the page can take its
    // height, and only then can it be centred: a 400 high board gives a 420 high page, the board
    // at 210 and the header at 410, on the board's top edge.
    engine::Sprite* board = ui.addSpriteInLayout(
        "LoginBoard.png", {origin.x + size.width / 2, origin.y + size.height / 2}, page, boardZ);
    page->setContentSize({size.width, board->contentSize().height + 20});
    board->setPosition(page->contentSize().width / 2, page->contentSize().height / 2);
    frame.board = board;
    frame.header = ui.addSpriteInLayout(
        "Login_bg.png", {board->position().x, board->position().y + board->contentSize().height / 2}, page,
        2);
    PageFrame::addTitle(ui, page, title, 30, frame.header->position());
    return frame;
}
