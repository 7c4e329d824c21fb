// The help page: nine rule cards in order, one page at a time, and the menu buttons it takes away and
// gives back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "menu/RulesPage.h"
#include "tests/menu/support/PagesFixture.h"

namespace {

// The rules as the cards show them, written out in full.
const char* const kRuleTexts[9] = {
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
    "The competition factor of the games is upped by the fact that while moving if another player\u2019s "
    "token lands on the same square as your token, then your token will automatically be sent back home and "
    "you\u2019ll need to roll a six again.",
    "A player may not end his move on a square he already occupies. If the advance of a token finishes on a "
    "square occupied by an opponent's token, the opponent token is returned to its owner's yard. The "
    "returned token may only be reentered into play when the owner again rolls a 6.",
};

// Opens the help page from the menu button and checks its cards, its scrolling and its hold on the
// menu's buttons. openHelp has to run before ruleList, which searches the open layout for the
// list; card then splits one list item into heading and rule text for comparison with kRuleTexts.
// The closing tests compare button states before and after, so that help returns just what it
// took.
class HelpPage : public PagesFixture {
  protected:
    void openHelp() {
        // These assertions return from this helper only, so the calling test carries on after a
        // failure here.
        ASSERT_NE(menu()->helpButton.get(), nullptr);
        ASSERT_TRUE(tap(menu()->helpButton.get()));
        ASSERT_NE(helpLayout(), nullptr);
    }
    engine::ui::ListView* ruleList() const {
        // Takes the first list among the layout's direct children and gives nullptr when there is
        // none, which callers assert on before using it.
        for (engine::Node* child : menu()->helpPage()->helpLayout()->children()) {
            if (auto* list = dynamic_cast<engine::ui::ListView*>(child)) return list;
        }
        return nullptr;
    }
    // The card's two labels: the heading at its top and the rule at its centre.
    static std::pair<std::string, std::string> card(engine::Node* item) {
        std::pair<std::string, std::string> texts;
        // Labels are told apart by their text, not by their position: "Rule #3" goes to first, and
        // a label without that prefix goes to second. Children that are not labels are skipped,
        // and a missing label leaves its string empty.
        for (engine::Node* child : item->children()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (!label) continue;
            (label->string().starts_with("Rule #") ? texts.first : texts.second) = label->string();
        }
        return texts;
    }
};

TEST_F(HelpPage, NineRuleCardsAreNumberedInOrder) {
    showMainMenu();
    openHelp();
    EXPECT_TRUE(menu()->helpPage()->helpLayout()->isVisibleInTree());
    EXPECT_NE(driver.findByText("HELP"), nullptr);
    engine::ui::ListView* list = ruleList();
    ASSERT_NE(list, nullptr);
    // Asserted, not just expected, because the loops below index items 0 to 8 and would run past a
    // shorter list.
    ASSERT_EQ(list->itemCount(), 9u);
    // Indexes start at 0 and headings at 1, so item 0 must read "Rule #1" and item 8 "Rule #9".
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(card(list->itemAt(i)).first, "Rule #" + std::to_string(i + 1));

    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(card(list->itemAt(i)).second, kRuleTexts[i]) << "rule " << i + 1;
    for (size_t i = 0; i < 9; ++i) {
        auto* item = dynamic_cast<engine::ui::Button*>(list->itemAt(i));
        ASSERT_NE(item, nullptr);
        // The cards are buttons by type only. With touch off they do not react to a press.
        EXPECT_FALSE(item->isTouchEnabled());
    }
}

TEST_F(HelpPage, TheMouseWheelScrollsTheRulesToTheLastAndBack) {
    showMainMenu();
    openHelp();
    engine::ui::ListView* list = ruleList();
    ASSERT_NE(list, nullptr);
    // If all nine cards fitted in the view there would be nothing to scroll, and the checks below
    // would prove nothing.
    ASSERT_GT(list->maxScrollDistance().y, 0);
    // The list's box stays in place while its content moves, so one middle point serves for all
    // the wheel turns.
    const engine::Rect box = list->worldBoundingBox();
    const engine::Vec2 middle{box.midX(), box.midY()};
    driver.wheel(middle, -1);
    // A notch of -1 moves towards the end of the list by exactly one step.
    EXPECT_EQ(list->scrolledDistance().y, engine::ui::ScrollView::kWheelStep);
    // With the first notch this makes 101 steps, meant to be far more than the list needs, so the
    // distance has to stop exactly at its maximum instead of running on.
    for (int notch = 0; notch < 100; ++notch) driver.wheel(middle, -1);
    EXPECT_EQ(list->scrolledDistance().y, list->maxScrollDistance().y);
    const engine::Rect last = list->itemAt(8)->worldBoundingBox();
    // Y grows upwards, so the card's lower edge must not fall below the box's lower edge. One unit
    // is allowed for rounding.
    EXPECT_GE(last.minY(), box.minY() - 1) << "the last rule lies wholly in view";
    for (int notch = 0; notch < 100; ++notch) driver.wheel(middle, 1);
    // The way back is overshot too, and must end at exactly 0 and not at a negative distance.
    EXPECT_EQ(list->scrolledDistance().y, 0);
}

TEST_F(HelpPage, ASecondPressLeavesTheOpenPageAsItIs) {
    showMainMenu();
    openHelp();
    engine::ui::Layout* page = helpLayout();
    // The click that opened the page is dropped, leaving only the second press to be counted.
    journal.clear();
    ASSERT_TRUE(tap(menu()->helpButton.get()));
    driver.advanceFrames(1);
    // The same pointer means the page was neither closed nor built a second time.
    EXPECT_EQ(helpLayout(), page);
    // The scene's child with this tag is the page's dimming layer, so a second layer laid by the
    // second press would give 2.
    EXPECT_EQ(sceneChildrenTagged(RulesPage::kTag), 1u);
    EXPECT_EQ(clicks(), std::vector<std::string>{"click2.mp3"}) << "the press clicks like any other";
    EXPECT_TRUE(page->isVisibleInTree());
}

TEST_F(HelpPage, WhileOpenOnlyWinnersHelpAndShareReactAndClosingGivesBackTheTen) {
    showMainMenu();
    // A button that another page left off stays off: closing help restores only what help took.
    menu()->leaderboardButton->setTouchEnabled(false);
    openHelp();
    size_t off = 0;
    for (engine::ui::Button* button : menu()->menuButtons()) {
        // Help and share are the two that stay on in this list.
        const bool keeps = button == menu()->helpButton.get() || button == menu()->shareButton.get();
        EXPECT_EQ(button->isTouchEnabled(), keeps) << button->describePicture();
        off += button->isTouchEnabled() ? 0 : 1;
    }
    // The leaderboards button was already off and help turned off ten more, which makes 11.
    // Closing may therefore give back ten.
    EXPECT_EQ(off, 11u);
    // The page dims the mode buttons but does not cover them; they are simply off.
    EXPECT_FALSE(tap(menu()->computerButton.get()));

    // The close button carries the same tag number as the dimming layer. Searching inside the
    // layout finds the button, while a search of the scene's children finds the layer.
    engine::Node* close = menu()->helpPage()->helpLayout()->childByTag(RulesPage::kTag);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(tap(close));
    driver.advanceFrames(1);
    EXPECT_EQ(helpLayout(), nullptr);
    EXPECT_EQ(sceneChildrenTagged(RulesPage::kTag), 0u);
    // The leaderboards button must still be off here. Turning the whole list on at closing would
    // fail for that one button.
    for (engine::ui::Button* button : menu()->menuButtons())
        EXPECT_EQ(button->isTouchEnabled(), button != menu()->leaderboardButton.get())
            << button->describePicture();

    // Opening once more shows that closing left nothing behind that blocks a new page.
    openHelp();
    EXPECT_TRUE(menu()->helpPage()->helpLayout()->isVisibleInTree());
}

}  // namespace
