// The main menu's frame, the quit dialog and the back key, as a player sees them.

#include <gtest/gtest.h>

#include <string>

#include "app/SettingsCatalogue.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/MenuQuitDialog.h"
#include "tests/menu/support/MenuFixture.h"

namespace keys = app::keys;

namespace {

// Builds the real main menu through the shared fixture and checks it from outside. A test first
// seeds the store or the host, then calls showMainMenu, and only then reads widgets through menu()
// and outside calls through the journal. The quit tests go on to send input with driver and tap.
// After a dialog is answered they advance a frame before counting dialogs, since an answered
// dialog is not destroyed at once.
class Frame : public MenuFixture {};

TEST_F(Frame, TheCoinCounterShowsTheStoredBalanceInShortForm) {
    struct Case {
        int coins;
        const char* shown;
    };
    // Each pass builds the menu again, so the label is fetched anew from menu() every time. 25000
    // is a round 25 thousand and gives "25K", 1500 keeps one decimal as "1.5K", and 999 is below a
    // thousand and stays plain.
    for (const Case c : {Case{25000, "25K"}, Case{999, "999"}, Case{1500, "1.5K"}}) {
        store->setBool(keys::appInstalled.name, true);
        store->setInt(keys::availablechips.name, c.coins);
        showMainMenu();
        engine::Label* counter = menu()->coinLabel.get();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->string(), c.shown);
        EXPECT_EQ(counter->tag(), InitialScene::kTagCoinLabel);
        EXPECT_FALSE(dynamic_cast<engine::Widget*>(counter->parent())->isTouchEnabled());
    }
}

TEST_F(Frame, AFreshProfileShowsAndStoresThePlaceholderAvatar) {
    showMainMenu();
    ASSERT_NE(menu()->userAvatar.get(), nullptr);
    EXPECT_EQ(menu()->userAvatar->describePicture(), "user.png");
    // Nothing was stored before the menu was built, so this value was written by building it.
    EXPECT_EQ(text(keys::user_img_name), "user.png");
}

// Only the bundled avatars show as they are stored; anything else, a web address without https
// included, shows the placeholder and is never fetched.
TEST_F(Frame, TheUserPanelShowsOnlyBundledAvatarsAsStored) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // usr99.png looks like a bundled name but is not one, the next case climbs out of the folder,
    // and the last holds an https address that does not start the text.
    for (const Case c : {Case{"usr7.png", "usr7.png"}, Case{"usr99.png", "user.png"},
                         Case{"../secret.png", "user.png"}, Case{"http://example.com/a.png", "user.png"},
                         Case{"prefix https://example.com/a.png", "user.png"}}) {
        store->setText(keys::user_img_name.name, c.stored);
        showMainMenu();
        ASSERT_NE(menu()->userAvatar.get(), nullptr) << c.stored;
        EXPECT_EQ(menu()->userAvatar->describePicture(), c.shown) << c.stored;
        // Falling back changes only the picture. An unusable name is not overwritten, unlike the
        // empty profile in the test above.
        EXPECT_EQ(text(keys::user_img_name), c.stored) << "the stored avatar stays as it was";
    }
}

TEST_F(Frame, WithoutAConnectionTheSpinWheelIsHiddenAndTheRestShows) {
    // The host's answer is set before the menu is built, because the wheel is expected to be
    // hidden from the start.
    host.connectionFast = false;
    showMainMenu();
    EXPECT_FALSE(menu()->spinButton->isVisible());
    for (engine::ui::Button* button :
         {menu()->computerButton.get(), menu()->localButton.get(), menu()->onlineButton.get(),
          menu()->friendButton.get(), menu()->promoButton.get(), menu()->closeButton.get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisibleInTree());
    }

    // A second menu under a good connection shows that the hiding does not outlast the menu it was
    // decided for.
    host.connectionFast = true;
    showMainMenu();
    EXPECT_TRUE(menu()->spinButton->isVisibleInTree());
}

TEST_F(Frame, TheBottomBarShowsOnceTheMainViewIsBuilt) {
    showMainMenu();
    engine::ui::Layout* bar = menu()->bottomLayout.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->position().y, 0.15f * stage.visibleSize().height);
    EXPECT_EQ(journal.entriesFor("ads.show").size(), 1u);
    // std::get throws if the argument is not held as a string, so this line checks its type as
    // well as its value.
    EXPECT_EQ(std::get<std::string>(journal.entriesFor("ads.show")[0].args[0]), "ludo_menu_screen_banner");
}

TEST_F(Frame, TheLeaderboardsButtonShowsTheBoards) {
    showMainMenu();
    // Calls made while the menu was being built are dropped, so the counts below belong to the tap
    // alone.
    journal.clear();
    ASSERT_TRUE(tap(menu()->leaderboardButton.get()));
    EXPECT_EQ(journalled("games.showAllLeaderboards"), 1u);
    EXPECT_EQ(journalled("games.setListener"), 1u);
}

class QuitDialog : public MenuFixture {
  protected:
    // Counts instead of looking up by tag, since a lookup would hide a duplicate: two dialogs give
    // 2 here. Each comparison adds 0 or 1, and only direct children of the menu are seen.
    int quitDialogs() const {
        int count = 0;
        for (engine::Node* child : menu()->children()) count += child->tag() == menu::MenuQuitDialog::kTag;
        return count;
    }
    void expectModeButtonsTouchable(bool touchable) {
        for (engine::ui::Button* button : {menu()->computerButton.get(), menu()->localButton.get(),
                                           menu()->onlineButton.get(), menu()->friendButton.get()}) {
            EXPECT_EQ(button->isTouchEnabled(), touchable) << button->tag();
        }
    }
    // Needs an open dialog, as the answer is searched for inside that dialog's own layout.
    engine::Node* quitAnswer(int tag) { return menu()->quitDialog()->quitLayout()->childByTag(tag); }
};

TEST_F(QuitDialog, BackTwiceGivesOneDialogAndNoGivesBackABareMenu) {
    showMainMenu();
    driver.pressBack();
    // No frame passes between the two presses, so the second must notice a dialog that was added
    // in the same frame.
    driver.pressBack();
    driver.advanceFrames(1);
    EXPECT_EQ(quitDialogs(), 1);
    EXPECT_NE(driver.findByText("Do you want to quit?"), nullptr);
    expectModeButtonsTouchable(false);

    ASSERT_TRUE(tap(quitAnswer(menu::MenuQuitDialog::kTagNo)));
    driver.advanceFrames(1);
    EXPECT_EQ(quitDialogs(), 0);
    expectModeButtonsTouchable(true);
    // The check widens from the four mode buttons to the menu's whole list, as No has to give back
    // everything the dialog took.
    for (engine::ui::Button* button : menu()->menuButtons()) EXPECT_TRUE(button->isTouchEnabled());
    // The journal still holds the whole test, so a size of 1 also proves that no other banner was
    // hidden along the way.
    ASSERT_EQ(journal.entriesFor("ads.hide").size(), 1u);
    EXPECT_EQ(std::get<std::string>(journal.entriesFor("ads.hide")[0].args[0]), "pawnloom_quit_banner");
}

TEST_F(QuitDialog, ADialogOpenedInTheFrameOfAnEarlierNoStillGivesTheButtonsBack) {
    showMainMenu();
    driver.pressBack();
    ASSERT_TRUE(tap(quitAnswer(menu::MenuQuitDialog::kTagNo)));
    // The first dialog is gone from the menu but not yet destroyed when the back key comes.
    driver.pressBack();
    expectModeButtonsTouchable(false);
    ASSERT_TRUE(tap(quitAnswer(menu::MenuQuitDialog::kTagNo)));
    // Both dialogs are gone after this frame. If the second had recorded the buttons as off
    // because of the first, they would stay off below.
    driver.advanceFrames(1);
    EXPECT_EQ(quitDialogs(), 0);
    expectModeButtonsTouchable(true);
}

TEST_F(QuitDialog, NoLeavesAPageThatWasOpenUnderItTheOnlyPage) {
    showMainMenu();
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    driver.pressBack();
    ASSERT_TRUE(tap(quitAnswer(menu::MenuQuitDialog::kTagNo)));
    driver.advanceFrames(1);

    // The computer page had already turned these buttons off. No must bring back the state found
    // when the dialog opened, not simply turn everything on.
    expectModeButtonsTouchable(false);
    EXPECT_NE(driver.findByText("SELECT PLAYER"), nullptr);
    EXPECT_FALSE(tap(menu()->localButton.get()));
}

TEST_F(QuitDialog, TheCloseButtonOpensItAndYesEndsTheGame) {
    showMainMenu();
    ASSERT_TRUE(tap(menu()->closeButton.get()));
    EXPECT_EQ(quitDialogs(), 1);
    // The menu's own banner was journalled first, so the dialog's banner is the last entry.
    EXPECT_EQ(std::get<std::string>(journal.entriesFor("ads.show").back().args[0]), "pawnloom_quit_banner");
    ASSERT_TRUE(tap(quitAnswer(menu::MenuQuitDialog::kTagYes)));
    driver.advanceFrames(1);
    EXPECT_TRUE(stage.hasEnded());
}

TEST_F(QuitDialog, BackWithoutTheMainMenuStartsTheMenuOver) {
    // Runs the scene without bringing up the main view, which is the state where back has no menu
    // to put a dialog on.
    runMenu();
    InitialScene* first = menu();
    driver.pressBack();
    driver.advanceFrames(1);
    ASSERT_NE(menu(), nullptr);
    // The old pointer is only compared and not followed, because its scene has been replaced by
    // now.
    EXPECT_NE(menu(), first);
    EXPECT_EQ(menu()->childByTag(menu::MenuQuitDialog::kTag), nullptr);
}

}  // namespace
