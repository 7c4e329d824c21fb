// The help page: nine rule cards in order, one page at a time, and the menu buttons it takes away and
// gives back.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "tests/menu/support/PagesFixture.h"

namespace {

class HelpPage : public PagesFixture {
  protected:
    void openHelp() {
        ASSERT_NE(menu()->helpButton.get(), nullptr);
        ASSERT_TRUE(tap(menu()->helpButton.get()));
        ASSERT_NE(menu()->helpLayout.get(), nullptr);
    }
    engine::ui::ListView* ruleList() const {
        for (engine::Node* child : menu()->helpLayout->children()) {
            if (auto* list = dynamic_cast<engine::ui::ListView*>(child)) return list;
        }
        return nullptr;
    }
    // The card's two labels: the heading at its top and the rule at its centre.
    static std::pair<std::string, std::string> card(engine::Node* item) {
        std::pair<std::string, std::string> texts;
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
    EXPECT_TRUE(menu()->helpLayout->isVisibleInTree());
    EXPECT_NE(driver.findByText("HELP"), nullptr);
    engine::ui::ListView* list = ruleList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->itemCount(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(card(list->itemAt(i)).first, "Rule #" + std::to_string(i + 1));

    EXPECT_TRUE(card(list->itemAt(0)).second.starts_with("The game is played between 2 \nto 4 players"));
    EXPECT_TRUE(card(list->itemAt(5))
                    .second.starts_with("The rolling of a 6 earns the player an additional 'Bonus'"));
    EXPECT_NE(card(list->itemAt(7)).second.find("another player’s token"), std::string::npos);
    EXPECT_TRUE(card(list->itemAt(8)).second.ends_with("when the owner again rolls a 6."));
    for (size_t i = 0; i < 9; ++i) {
        auto* item = dynamic_cast<engine::ui::Button*>(list->itemAt(i));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isTouchEnabled());
    }
}

TEST_F(HelpPage, ASecondPressLeavesTheOpenPageAsItIs) {
    showMainMenu();
    openHelp();
    engine::ui::Layout* page = menu()->helpLayout.get();
    journal.clear();
    ASSERT_TRUE(tap(menu()->helpButton.get()));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->helpLayout.get(), page);
    EXPECT_EQ(sceneChildrenTagged(InitialScene::kTagHelpPage), 1u);
    EXPECT_TRUE(clicks().empty());
    EXPECT_TRUE(page->isVisibleInTree());
}

TEST_F(HelpPage, WhileOpenOnlyWinnersHelpAndShareReactAndClosingGivesBackTheTen) {
    showMainMenu();
    // A button that another page left off stays off: closing help restores only what help took.
    menu()->leaderboardButton->setTouchEnabled(false);
    openHelp();
    size_t off = 0;
    for (engine::ui::Button* button : menu()->menuButtons()) {
        const bool keeps = button == menu()->helpButton.get() || button == menu()->shareButton.get();
        EXPECT_EQ(button->isTouchEnabled(), keeps) << button->describePicture();
        off += button->isTouchEnabled() ? 0 : 1;
    }
    EXPECT_EQ(off, 11u);
    // The page dims the mode buttons but does not cover them; they are simply off.
    EXPECT_FALSE(tap(menu()->computerButton.get()));

    engine::Node* close = menu()->helpLayout->childByTag(InitialScene::kTagHelpPage);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(tap(close));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->helpLayout.get(), nullptr);
    EXPECT_EQ(sceneChildrenTagged(InitialScene::kTagHelpPage), 0u);
    for (engine::ui::Button* button : menu()->menuButtons())
        EXPECT_EQ(button->isTouchEnabled(), button != menu()->leaderboardButton.get())
            << button->describePicture();

    openHelp();
    EXPECT_TRUE(menu()->helpLayout->isVisibleInTree());
}

}  // namespace
