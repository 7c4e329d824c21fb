#include "menu/PlayerCountPage.h"

#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "menu/PageFrame.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";

}  // namespace

namespace menu {

PlayerCountPage* PlayerCountPage::create(Utilities& builder, engine::Size visibleSize,
                                         engine::Vec2 visibleOrigin, Handlers handlers) {
    auto* page = track(new PlayerCountPage());
    page->build(builder, visibleSize, visibleOrigin, handlers);
    return page;
}

void PlayerCountPage::markCount(int count) {
    engine::Sprite* marker = marker_.get();
    Button* radio = count == 2 ? two_.get() : count == 4 ? four_.get() : nullptr;
    if (marker && radio) marker->setPosition(radio->position());
}

void PlayerCountPage::build(Utilities& builder, engine::Size size, engine::Vec2 origin,
                            const Handlers& handlers) {
    const float W = size.width;
    const float H = size.height;
    const float ox = origin.x;
    const float oy = origin.y;
    PageFrame::dress(*this, size, origin);
    Layout* page = PageFrame::makePage(
        {{ox + 0.9f * W, oy + 0.43f * H}, {ox + W / 2, oy + 0.48f * H}, engine::Vec2{0.5f, 0.5f}, kTagPage});
    addChild(page);
    page_ = page;
    auto pageButton = [&](const char* picture, engine::Vec2 at, const Handler& handler, int tag) {
        Button* button = builder.addButtonInLayout(picture, "", kFont, 28, at, {255, 255, 255},
                                                   {255, 255, 255}, handler, page, 2);
        button->setTag(tag);
        return button;
    };

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    engine::Sprite* board =
        builder.addSpriteInLayout("exitgameboard.png", {ox + 0.5f * pw, oy + 0.5f * ph}, page, 2);
    engine::Sprite* header = builder.addSpriteInLayout(
        "Login_bg.png", {board->position().x, board->position().y + board->contentSize().height / 2}, page,
        2);
    engine::Label* heading = builder.addtitleLabelInLayout(
        "SELECT PLAYER", kFont, 28, {ox + header->position().x, oy + header->position().y},
        {255, 255, 255, 255}, page, 2);
    heading->setAnchorPoint({0.5f, 0.5f});
    heading->enableShadow({0, 0, 0, 255}, {2, -2});
    close_ = pageButton("Cancel_Icon.png", {ox + 0.983f * pw, oy + 0.95f * ph}, handlers.close, kTagClose);

    const Handler& choice = handlers.choose;
    auto radio = [&](engine::Vec2 at, int tag) {
        Button* button = builder.addButtonInLayout("blankRadio.png", "", kFont, 15, at, {255, 255, 255},
                                                   {255, 255, 255}, choice, page, 2);
        button->setTag(tag);
        return button;
    };
    auto label = [&](const char* title, Button* beside, int tag) {
        const engine::Vec2 at{beside->position().x + beside->contentSize().width + 50, beside->position().y};
        Button* button =
            builder.addButtonInLayout("", title, kFont, 28, at, {0, 0, 0}, {255, 255, 255}, choice, page, 2);
        button->setTag(tag);
    };
    Button* two = radio({0.33f * pw, 0.7f * ph}, kTagTwoPlayerRadio);
    two_ = two;
    label("2 Player", two, kTagTwoPlayerRadio);
    Button* four =
        radio({0.33f * pw, two->position().y - 30 - two->contentSize().height}, kTagFourPlayerRadio);
    four_ = four;
    marker_ = builder.addSpriteInLayout("Game_User4_selected_single.png", two->position(), page, 2);
    label("4 Player", four, kTagFourPlayerRadio);
    pageButton("Play_yellow.png", {ox + 0.5f * pw, oy + 0.3f * ph}, handlers.play, kTagPlay);
}

}  // namespace menu
