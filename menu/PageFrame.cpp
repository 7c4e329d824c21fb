/*
 * Puts together the nodes a modal page stands on, decorates them and takes them away again. A
 * caller without a layer of its own uses open, which makes both nodes and hangs them on a parent;
 * a page that is itself the layer goes through dressWithPage, which leaves attaching it to the
 * caller. Both ways run through dress and place, so colour, size and placement are decided in one
 * spot. Decorations come afterwards, since addBoard measures the page it is given. Nothing is
 * remembered between calls: the state is in the nodes.
 */
#include "menu/PageFrame.h"

#include <utility>

#include "app/Utilities.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

void PageFrame::hideAndRemove(engine::Node* node) {
    if (!node) return;
    node->setVisible(false);
    // Detaching comes last, so nothing here touches a node that its parent may have been keeping
    // alive.
    node->removeFromParent();
}

engine::LayerColor* PageFrame::makeDim(engine::Size visibleSize, engine::Vec2 visibleOrigin) {
    // The layer starts at (0, 0), not at the visible origin, so the origin is added to its size to
    // reach the far edges. A 720 x 1280 area seen from (0, 40) needs a layer of 720 x 1320.
    engine::LayerColor* layer = engine::LayerColor::create(kDimColour, visibleSize.width + visibleOrigin.x,
                                                           visibleSize.height + visibleOrigin.y);
    dress(*layer, visibleSize, visibleOrigin);
    return layer;
}

void PageFrame::dress(engine::LayerColor& dim, engine::Size visibleSize, engine::Vec2 visibleOrigin) {
    dim.setColor({kDimColour.r, kDimColour.g, kDimColour.b});
    // The colour set above has no alpha; the 128 of kDimColour, about half opaque, has to go in
    // separately.
    dim.setOpacity(kDimColour.a);
    dim.setContentSize({visibleSize.width + visibleOrigin.x, visibleSize.height + visibleOrigin.y});
    dim.setPosition(0, 0);
    dim.setAnchorPoint({0.5f, 0.5f});
    dim.setVisible(true);
}

engine::ui::Layout* PageFrame::makePage(const Placement& placement) {
    engine::ui::Layout* page = engine::ui::Layout::create();
    place(*page, placement);
    return page;
}

void PageFrame::place(engine::ui::Layout& page, const Placement& placement) {
    page.setLayoutType(engine::ui::LayoutType::Absolute);
    page.setContentSize(placement.size);
    page.setPosition(placement.position);
    // Without an anchor the layout keeps the one it was created with; likewise a tag of -1 means
    // that no tag is set.
    if (placement.anchor) page.setAnchorPoint(*placement.anchor);
    if (placement.tag != -1) page.setTag(placement.tag);
    page.setVisible(placement.visible);
}

PageFrame PageFrame::open(engine::Node& parent, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                          const Placement& placement, int dimZ, int dimTag) {
    PageFrame frame;
    frame.dim = makeDim(visibleSize, visibleOrigin);
    frame.page = makePage(placement);
    frame.dim->addChild(frame.page);
    if (dimTag != -1) frame.dim->setTag(dimTag);
    // The layer joins the parent last, already carrying its page and tag. The returned frame holds
    // plain pointers, so dropping it does not close the page.
    parent.addChild(frame.dim, dimZ);
    return frame;
}

engine::ui::Button* PageFrame::addButton(Utilities& builder, engine::ui::Layout* page,
                                         const std::string& picture, engine::Vec2 at, Handler handler,
                                         int tag) {
    engine::ui::Button* button =
        builder.addButtonInLayout(picture, "", "fonts/Arial Bold.ttf", 28, at, {255, 255, 255},
                                  {255, 255, 255}, std::move(handler), page, 2);
    // The builder takes no tag, so it is set here; handlers shared by several buttons tell them
    // apart by it.
    button->setTag(tag);
    return button;
}

engine::Label* PageFrame::addTitle(Utilities& builder, engine::ui::Layout* page, const std::string& text,
                                   float fontSize, engine::Vec2 at) {
    engine::Label* title = builder.addtitleLabelInLayout(text, "fonts/Arial Bold.ttf", fontSize, at,
                                                         {255, 255, 255, 255}, page, 2);
    title->setAnchorPoint({0.5f, 0.5f});
    title->enableShadow({0, 0, 0, 255}, {2, -2});
    return title;
}

engine::Sprite* PageFrame::addNoticeBoard(Utilities& builder, engine::ui::Layout* page, engine::Vec2 at,
                                          int boardTag, float boardScale, const std::string& title) {
    engine::Sprite* board = builder.addSpriteInLayout("exitgameboard.png", at, page, 1);
    board->setTag(boardTag);
    // The scale must be set before the header is placed, because the bounding box below includes
    // it. A board 400 high at scale 0.5 measures 200, which puts the header 100 above its centre.
    board->setScale(boardScale);
    const engine::Vec2 boardAt = board->position();
    engine::Sprite* header = builder.addSpriteInLayout(
        "Login_bg.png", {boardAt.x, boardAt.y + board->boundingBox().size.height / 2}, page, 2);
    header->setScale(0.85f);
    addTitle(builder, page, title, 25, header->position());
    return board;
}

PageFrame::Placement PageFrame::centredPage(engine::Size size, engine::Vec2 origin, int tag) {
    // For a 720 x 1280 area at origin (0, 0) this gives a page of 648 x 550.4 centred on (360,
    // 614.4), against a screen middle of 640.
    return {{origin.x + 0.9f * size.width, origin.y + 0.43f * size.height},
            {origin.x + size.width / 2, origin.y + 0.48f * size.height},
            engine::Vec2{0.5f, 0.5f},
            tag};
}

engine::ui::Layout* PageFrame::dressWithPage(engine::LayerColor& dim, engine::Size visibleSize,
                                             engine::Vec2 visibleOrigin, const Placement& placement) {
    dress(dim, visibleSize, visibleOrigin);
    engine::ui::Layout* page = makePage(placement);
    dim.addChild(page);
    return page;
}

void PageFrame::addBoard(Utilities& builder, engine::ui::Layout* page, engine::Vec2 origin,
                         const std::string& boardPicture, const std::string& headerPicture,
                         const std::string& title, float titleSize) {
    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    engine::Sprite* board =
        builder.addSpriteInLayout(boardPicture, {origin.x + 0.5f * pw, origin.y + 0.5f * ph}, page, 2);
    // Half the content height reaches the top edge only while the board is unscaled. A page that
    // stretches its board has to work out that edge itself, as PlayerCountPage does.
    engine::Sprite* header = builder.addSpriteInLayout(
        headerPicture, {board->position().x, board->position().y + board->contentSize().height / 2}, page, 2);
    addTitle(builder, page, title, titleSize,
             {origin.x + header->position().x, origin.y + header->position().y});
}
