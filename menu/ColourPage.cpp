#include "menu/ColourPage.h"

#include <string>

#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menu/ColourPictures.h"
#include "menu/PageFrame.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr float kMarkerRise = 13;

}  // namespace

namespace menu {

ColourPage* ColourPage::create(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
                               Handlers handlers) {
    auto* page = track(new ColourPage());
    page->build(builder, visibleSize, visibleOrigin, handlers);
    return page;
}

void ColourPage::markColour(int colour) {
    Layout* page = page_.get();
    if (!page || colour < 0 || colour > 3) return;
    engine::Node* button = page->childByTag(kTagFirstColour + colour);
    if (!button) return;
    page->removeChildByTag(kTagMarker);
    engine::Sprite* marker = builder_->addSpriteInLayout(
        markerPicture(colour + 1), {button->position().x, button->position().y + kMarkerRise}, page, 2);
    marker->setTag(kTagMarker);
}

void ColourPage::build(Utilities& builder, engine::Size size, engine::Vec2 origin, const Handlers& handlers) {
    builder_ = &builder;
    const float ox = origin.x;
    const float oy = origin.y;
    setTag(kTagDim);
    Layout* page =
        PageFrame::dressWithPage(*this, size, origin, PageFrame::centredPage(size, origin, kTagPage));
    page_ = page;

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    PageFrame::addBoard(builder, page, origin, "selectcolor_bg.png", "selectcolor_board.png", "SELECT COLOR",
                        30);
    close_ = PageFrame::addButton(builder, page, "Cancel_Icon.png", {ox + 0.983f * pw, oy + 0.98f * ph},
                                  handlers.close, kTagClose);
    PageFrame::addButton(builder, page, "Play_yellow.png", {ox + 0.5f * pw, oy + 0.3f * ph}, handlers.play,
                         kTagPlay);

    for (int i = 1; i <= 4; ++i) {
        Button* colour =
            PageFrame::addButton(builder, page, colourPicture(i),
                                 {0.25f * pw + static_cast<float>(i - 1) * 0.17f * pw, 0.63f * ph},
                                 handlers.choose, kTagFirstColour + i - 1);
        if (i == 1) {
            engine::Sprite* marker = builder.addSpriteInLayout(
                markerPicture(1), {colour->position().x, colour->position().y + kMarkerRise}, page, 2);
            marker->setTag(kTagMarker);
        }
    }
}

}  // namespace menu
