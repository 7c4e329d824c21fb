/*
 * Builds the help page in one pass and then only shows or removes it. create() makes the layer,
 * and build() asks the host for the visible area, dresses the layer with a hidden inner page and
 * fills that page with a title, a close button and a scrolling list. Each list entry comes from
 * ruleCard(), which turns one rule text and its number into a card. show() and close() are a pair:
 * the first switches off the touch of the menu buttons under the page, the second switches it on
 * again.
 */
#include "menu/RulesPage.h"

#include <array>
#include <optional>
#include <string>

#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ListView.h"
#include "menu/PageFrame.h"
#include "menu/PageHost.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr int kChildZ = 2;
constexpr float kCardFontSize = 20;

// The rules, in the order the cards show them.
constexpr std::array<const char*, 9> kRules = {
    "The game is played between 2 \nto 4 players and you have the option of playing the game against the "
    "friends, against your computer, or even against players from around the world.",
    "Each player gets 4 tokens, these tokens must make a full turn of the board and then make it to the "
    "finish line.Each player rolls the dice, the highest roller begins the game. The players alternate turns "
    "in a clockwise direction.",
    "To enter a token into play from its staging area to its starting square, a player must roll a 6.If the "
    "player has no tokens yet in play and does not roll a 6,the turn passes to the next player.",
    "Once a player has one or more tokens in play, he selects a token and moves it forward along the track "
    "the number of squares indicated by the dice roll. Players must always move a token according to the "
    "dice value rolled, and if no move is possible, pass their turn.",
    "When a player rolls a 6, he may choose to advance a token already in play, or alternatively, he may "
    "enter another staged token to its starting square and move the token to forward from its current "
    "square.",
    "The rolling of a 6 earns the player an additional 'Bonus' roll in that turn. If the additional roll "
    "results in a 6 again, the player earns an additional bonus roll.If the third roll is also a 6, the "
    "player may not move a token and the move turn immediately passes to the next player.",
    "Whoever gets all four tokens to the end first is the winner. However, each move can only be made based "
    "on the number decided by casting a six-sided dice, and each token can only move out of their home by "
    "casting a six.",
    "The competition factor of the games is upped by the fact that while moving if another player’s token "
    "lands on the same square as your token, then your token will automatically be sent back home and you’ll "
    "need to roll a six again.",
    "A player may not end his move on a square he already occupies. If the advance of a token finishes on a "
    "square occupied by an opponent's token, the opponent token is returned to its owner's yard. The "
    "returned token may only be reentered into play when the owner again rolls a 6.",
};

}  // namespace

RulesPage* RulesPage::create(PageHost& host, Handler close) {
    auto* page = track(new RulesPage(host));
    page->build(host.pageBuilder(), host.pageVisibleSize(), host.pageVisibleOrigin(), close);
    return page;
}

// Reveals the inner page alone, since the layer around it is already visible. If the inner page
// has gone, the weak reference gives null and that step is skipped, but the menu buttons are still
// switched off, so close() has to follow in either case.
void RulesPage::show() {
    if (engine::ui::Layout* page = page_.get()) page->setVisible(true);
    host_.setButtonsUnderHelpTouch(false);
}

// Removes the layer from its parent instead of hiding it. The touch call undoes the one in show();
// leaving it out would keep the menu buttons under the page dead after the page has gone.
void RulesPage::close() {
    removeFromParent();
    host_.setButtonsUnderHelpTouch(true);
}

void RulesPage::build(Utilities& builder, engine::Size size, engine::Vec2 origin,
                      const Handler& closeHandler) {
    const float W = size.width;
    const float H = size.height;
    const float ox = origin.x;
    const float oy = origin.y;
    setTag(kTag);
    // Hidden until the menu shows it; the layer, the page and its close share one tag.
    Layout* page = PageFrame::dressWithPage(
        *this, size, origin,
        {{ox + 0.9f * W, oy + 0.8f * H}, {ox + 0.05f * W, oy + 0.12f * H}, std::nullopt, kTag, false});
    page_ = page;
    // Lower-case w and h measure the page just made, the capitals the whole visible area. The
    // board and the list below are sized or placed by the page, so a change to the page's share of
    // the screen moves them along.
    const float w = page->contentSize().width;
    const float h = page->contentSize().height;

    engine::Sprite* board =
        builder.addSpriteInLayout("help_board.png", {ox + 0.5f * w, oy + 0.51f * h}, page, kChildZ);
    board->setScale(0.95f);
    // The title plate hangs on the board's top edge, 20 units under half the content height: with
    // a board 600 high its centre lies 280 above the board's centre. The close button and the
    // title then take their places from this plate, so moving it moves all three.
    engine::Sprite* titleBoard = builder.addSpriteInLayout(
        "helplbl_board.png",
        {board->position().x, board->position().y + board->contentSize().height / 2 - 20}, page, kChildZ);
    titleBoard->setScale(0.95f);
    close_ =
        PageFrame::addButton(builder, page, "Cancel_Icon.png",
                             {titleBoard->position().x + 200, titleBoard->position().y}, closeHandler, kTag);
    engine::Label* title =
        builder.addtitleLabelInLayout("HELP", kFont, 35, titleBoard->position(), kWhiteText, page, kChildZ);
    title->setAnchorPoint({0.5f, 0.5f});
    title->enableOutline({0, 0, 255, 255}, 2);
    title->enableShadow({0, 0, 0, 255}, {2, -2});

    // Width and offset belong together: on a page 400 wide the list is 360 wide and placed at 20,
    // which leaves the same 20 on the far side when the position means its left edge. Change one
    // and the other must follow.
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setGravity(engine::ui::Gravity::CenterHorizontal);
    list->setContentSize({0.9f * w, 0.8f * h});
    list->setDirection(engine::ui::ScrollDirection::Vertical);
    list->setScrollBarEnabled(true);
    list->setScrollBarWidth(12);
    list->setScrollBarColor({12, 15, 77});
    list->setScrollBarOffsetFromCorner({17, 20});
    list->setPosition(0.05f * w, 0.085f * h);
    page->addChild(list, kChildZ);
    list->setItemsMargin(20);
    // Cards count from 1 while the array counts from 0, so entry 0 becomes "Rule #1" and entry 8
    // "Rule #9". The array's declared size must match its texts: with fewer texts the last entries
    // would be null pointers, and this loop would still hand them on.
    for (size_t i = 0; i < kRules.size(); ++i)
        list->pushBackItem(ruleCard(static_cast<int>(i) + 1, kRules[i]));
}

// Uses a button as a picture frame: the rule and its heading are two labels added as children, not
// the button's own title. The card takes its size from the picture and does not grow with the
// text, so a much longer rule has to be checked against the card's height.
Button* RulesPage::ruleCard(int number, const char* rule) {
    Button* card = Button::create("Rules_1.png");
    card->setTitleAlignment(engine::TextAlignment::Center);
    card->setTitleFontSize(kCardFontSize);
    card->setTitleFontName(kFont);
    card->setTouchEnabled(false);
    const engine::Size cardSize = card->contentSize();

    // The text may be 20 units narrower than the card, 10 on each side: on a card 400 wide it
    // wraps at 380.
    engine::Label* text =
        engine::Label::create(rule, kFont, kCardFontSize, {cardSize.width - 20, 0},
                              engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    text->setTextColor(kWhiteText);
    text->enableBold();
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(cardSize.width / 2, cardSize.height / 2);
    card->addChild(text);

    // The heading sits at 93% of the height, so on a card 200 high its centre is 14 below the top.
    // The rule text is anchored at its middle and grows upwards as well as downwards, which brings
    // long rules closer to this line.
    engine::Label* heading = engine::Label::create("Rule #" + std::to_string(number), kFont, kCardFontSize);
    heading->setTextColor(kWhiteText);
    heading->enableBold();
    heading->setAnchorPoint({0.5f, 0.5f});
    heading->setPosition(0.5f * cardSize.width, 0.93f * cardSize.height);
    card->addChild(heading);
    return card;
}
