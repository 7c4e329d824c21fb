/*
 * Builds a dimming layer whose child page holds the board, the heading, the buttons and one marker
 * sprite, and moves that marker on request. The tags link the two halves: build numbers the colour
 * buttons upwards from kTagFirstColour, and markColour computes the same tag to find a button
 * again. The builder is kept as a raw pointer for later markers, so it must still exist whenever
 * markColour is called.
 */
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

constexpr const char* kFont = "fonts/Arial Bold.ttf";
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
    // The old marker goes only after the new button has been found, so a call that returns early
    // leaves it in place. Removing it before adding the next keeps one node under kTagMarker.
    page->removeChildByTag(kTagMarker);
    // Colours count from 0 but pictures from 1: colour 2 is the button tagged 3006 and takes
    // marker picture 3.
    engine::Sprite* marker = builder_->addSpriteInLayout(
        markerPicture(colour + 1), {button->position().x, button->position().y + kMarkerRise}, page, 2);
    marker->setTag(kTagMarker);
}

void ColourPage::build(Utilities& builder, engine::Size size, engine::Vec2 origin, const Handlers& handlers) {
    builder_ = &builder;
    const float W = size.width;
    const float H = size.height;
    const float ox = origin.x;
    const float oy = origin.y;
    PageFrame::dress(*this, size, origin);
    setTag(kTagDim);
    Layout* page = PageFrame::makePage(
        {{ox + 0.9f * W, oy + 0.43f * H}, {ox + W / 2, oy + 0.48f * H}, engine::Vec2{0.5f, 0.5f}, kTagPage});
    addChild(page);
    page_ = page;
    // Captures the locals of build by reference, so it must not be stored or called after build
    // returns.
    auto pageButton = [&](const std::string& picture, engine::Vec2 at, const Handler& handler, int tag) {
        Button* button = builder.addButtonInLayout(picture, "", kFont, 28, at, {255, 255, 255},
                                                   {255, 255, 255}, handler, page, 2);
        button->setTag(tag);
        return button;
    };

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    engine::Sprite* board =
        builder.addSpriteInLayout("selectcolor_bg.png", {ox + 0.5f * pw, oy + 0.5f * ph}, page, 2);
    engine::Sprite* header = builder.addSpriteInLayout(
        "selectcolor_board.png", {board->position().x, board->position().y + board->contentSize().height / 2},
        page, 2);
    engine::Label* heading = builder.addtitleLabelInLayout(
        "SELECT COLOR", kFont, 30, {ox + header->position().x, oy + header->position().y},
        {255, 255, 255, 255}, page, 2);
    heading->setAnchorPoint({0.5f, 0.5f});
    heading->enableShadow({0, 0, 0, 255}, {2, -2});
    close_ = pageButton("Cancel_Icon.png", {ox + 0.983f * pw, oy + 0.98f * ph}, handlers.close, kTagClose);
    pageButton("Play_yellow.png", {ox + 0.5f * pw, oy + 0.3f * ph}, handlers.play, kTagPlay);

    // The buttons stand 0.17 of the page width apart, at 0.25, 0.42, 0.59 and 0.76 of it. Here i
    // is the picture number, so the tag takes i - 1.
    for (int i = 1; i <= 4; ++i) {
        Button* colour =
            pageButton(colourPicture(i), {0.25f * pw + static_cast<float>(i - 1) * 0.17f * pw, 0.63f * ph},
                       handlers.choose, kTagFirstColour + i - 1);
        if (i == 1) {
            engine::Sprite* marker = builder.addSpriteInLayout(
                markerPicture(1), {colour->position().x, colour->position().y + kMarkerRise}, page, 2);
            // Without this tag markColour could not remove the first marker, and two would show
            // after a choice.
            marker->setTag(kTagMarker);
        }
    }
}

}  // namespace menu
