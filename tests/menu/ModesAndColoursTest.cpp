// The mode buttons, the player-count page, the colour page and the hand-over to the offline match.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/ColourPage.h"
#include "menu/PlayerCountPage.h"
#include "menu/PrivateRoomPage.h"
#include "menu/RulesPage.h"
#include "offline/offlineGamePlayScene.h"
#include "tests/menu/support/MenuFixture.h"
#include "tests/support/RunningScene.h"

namespace keys = app::keys;

namespace {

// Follows each mode button of the main menu to the page it opens, and the computer mode on into
// the offline match. A tap leaves its choices in the store as flags, a player count and a colour
// sequence, and the match takes its setup from there, so the tests read the store after each step
// as well as the nodes. The helpers for the count and colour pages need that page to be open. A
// frame is advanced after a close or a play before the old page is expected to be gone.
class Modes : public MenuFixture {
  protected:
    // GoogleTest builds a new fixture object for each test, so every test body starts with the
    // main menu already on screen.
    Modes() { showMainMenu(); }

    // Looks in the layer that dimLayer holds at the moment and gives null without one, which lets
    // a test check that the page has closed. The layer is the one opened last, so the page is not
    // found here while another page's layer lies over it.
    engine::Node* countPage() const {
        engine::Node* dim = menu()->dimLayer.get();
        return dim ? dim->childByTag(menu::PlayerCountPage::kTagPage) : nullptr;
    }
    engine::Node* colourPage() const { return colourLayout(); }
    engine::Node* colourButton(int colour) const {
        // Colours count from 0 and their buttons are tagged in a row, so colour 2 is the first
        // colour's tag plus 2.
        return colourPage()->childByTag(menu::ColourPage::kTagFirstColour + colour);
    }
    bool tapInCountPage(int tag) { return tap(countPage()->childByTag(tag)); }
    bool tapInColourPage(int tag) { return tap(colourPage()->childByTag(tag)); }

    offlineGamePlayScene* runningMatch() const { return runningSceneOf<offlineGamePlayScene>(stage); }
};

TEST_F(Modes, EachModeButtonLogsItsEventAndScreen) {
    struct Case {
        int tag;
        const char* event;
        const char* screen;
    };
    const Case cases[] = {
        {InitialScene::kTagComputer, "PLAY WITH COMPUTER", "COMPUTER"},
        {InitialScene::kTagLocal, "PLAY LOCAL MODE", "PLAY IN LOCAL MODE"},
        {InitialScene::kTagOnline, "PLAY ONLINE MULTIPLAYER", "ONLINE MULTIPLAYER"},
        {InitialScene::kTagFriend, "PLAY WITH FRIEND", "PRIVATE FRIEND"},
    };
    for (const Case& c : cases) {
        // Each round starts from a new main menu, as the page opened by the round before would
        // leave the mode buttons disabled. The journal is cleared after that, so only the tap is
        // counted.
        showMainMenu();
        journal.clear();
        ASSERT_TRUE(tapPath({InitialScene::kTagMainView, c.tag})) << c.tag;
        const auto events = journal.entriesFor("analytics.logEvent");
        ASSERT_EQ(events.size(), 1u) << c.tag;
        EXPECT_EQ(std::get<std::string>(events[0].args[0]), c.event);
        EXPECT_EQ(std::get<std::string>(events[0].args[1]), "Click");
        EXPECT_EQ(std::get<std::string>(events[0].args[2]), "");
        EXPECT_EQ(std::get<long long>(events[0].args[3]), 1);
        const auto screens = journal.entriesFor("analytics.logScreen");
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(std::get<std::string>(screens[0].args[0]), c.screen);
    }
}

TEST_F(Modes, EachModeButtonStoresItsFlagsOverThoseOfTheModeBefore) {
    // Every flag starts set, so a flag a mode forgets to clear shows.
    struct Case {
        // The flags each mode must leave behind. The flags for three and four players have no
        // column because they end up false in all four modes.
        int tag;
        bool computer, online, privateRoom, two;
    };
    const Case cases[] = {
        {InitialScene::kTagComputer, true, false, false, false},
        {InitialScene::kTagLocal, false, false, false, true},
        {InitialScene::kTagOnline, false, true, false, false},
        {InitialScene::kTagFriend, false, false, true, false},
    };
    for (const Case& c : cases) {
        showMainMenu();
        // Set after the menu is shown and before the tap, so that nothing but the tap can have
        // cleared them.
        for (const char* key :
             {keys::hasVirtualPlayer.name, keys::hasmultiplayer.name, keys::hasprivatemultiplayer.name,
              keys::has2p.name, keys::has3P.name, keys::has4P.name})
            store->setBool(key, true);
        ASSERT_TRUE(tapPath({InitialScene::kTagMainView, c.tag})) << c.tag;
        EXPECT_EQ(flag(keys::hasVirtualPlayer), c.computer) << c.tag;
        EXPECT_EQ(flag(keys::hasmultiplayer), c.online) << c.tag;
        EXPECT_EQ(flag(keys::hasprivatemultiplayer), c.privateRoom) << c.tag;
        // Only the local mode sets this one, as its page opens with two players chosen.
        EXPECT_EQ(flag(keys::has2p), c.two) << c.tag;
        EXPECT_FALSE(flag(keys::has3P)) << c.tag;
        EXPECT_FALSE(flag(keys::has4P)) << c.tag;
    }
}

TEST_F(Modes, ComputerWithFourPlayersAndTheThirdColourHandsOverToAMatchAgainstThree) {
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    EXPECT_TRUE(flag(keys::hasVirtualPlayer));
    // Opening the page already stores the count 2, before a radio is touched.
    EXPECT_EQ(number(keys::selected_player_count_vs_computer), 2);
    // The mode buttons take no touches while the page is open, so a second mode cannot be started
    // over the first.
    for (engine::ui::Button* button : menu()->menuButtons()) EXPECT_FALSE(button->isTouchEnabled());

    ASSERT_TRUE(tapInCountPage(menu::PlayerCountPage::kTagFourPlayerRadio));
    EXPECT_EQ(number(keys::selected_player_count_vs_computer), 4);
    ASSERT_TRUE(tapInCountPage(menu::PlayerCountPage::kTagPlay));
    driver.advanceFrames(1);
    EXPECT_EQ(countPage(), nullptr);
    ASSERT_NE(colourPage(), nullptr);
    // The colour page starts on colour 0 and stores the whole order at once, so play works without
    // a colour being touched.
    EXPECT_EQ(text(keys::VIRTUAL_PLAYER_SEQUENCE), "0-1-2-3");

    ASSERT_TRUE(tap(colourButton(2)));
    // The chosen colour comes first and the others follow in turn, starting again at 0 after 3:
    // from colour 2 that is 2, 3, then 0, 1.
    EXPECT_EQ(text(keys::VIRTUAL_PLAYER_SEQUENCE), "2-3-0-1");
    for (const char* off : {keys::hasmultiplayer.name, keys::hasprivatemultiplayer.name, keys::has2p.name,
                            keys::has3P.name, keys::has4P.name}) {
        EXPECT_FALSE(flag(off)) << off;
    }
    EXPECT_EQ(number(keys::room_private_code), 0);

    journal.clear();
    ASSERT_TRUE(tapInColourPage(menu::ColourPage::kTagPlay));
    // One frame more than for a change of page, since here the whole scene is replaced by the
    // match.
    driver.advanceFrames(2);
    offlineGamePlayScene* match = runningMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(match->setup().has_value());
    EXPECT_TRUE(match->versusComputer());
    // The stored text "2-3-0-1" arrives as a list of numbers in the same order, with the player's
    // own colour first.
    EXPECT_EQ(match->setup()->colours, (std::vector<int>{2, 3, 0, 1}));
    EXPECT_FALSE(flag(keys::hasVirtualPlayer));  // the match took it
    EXPECT_TRUE(text(keys::TWOP_USERNAMESEQUENCE).empty());
    // Asserted before the entry is indexed, because element 0 of an empty list must not be read.
    ASSERT_FALSE(journal.entriesFor("ads.hide").empty());
    EXPECT_EQ(std::get<std::string>(journal.entriesFor("ads.hide")[0].args[0]), "ludo_menu_screen_banner");
}

TEST_F(Modes, PlayWithoutTouchingARadioIsOneAgainstOne) {
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    // Going to four and back to two proves that the second radio writes its count, rather than the
    // 2 from the opening still being there.
    ASSERT_TRUE(tapInCountPage(menu::PlayerCountPage::kTagFourPlayerRadio));
    ASSERT_TRUE(tapInCountPage(menu::PlayerCountPage::kTagTwoPlayerRadio));
    EXPECT_EQ(menu()->playerCountPage()->playerCountMarker()->position(),
              menu()->playerCountPage()->twoPlayerRadio()->position());
    ASSERT_TRUE(tapInCountPage(menu::PlayerCountPage::kTagPlay));
    EXPECT_EQ(number(keys::selected_player_count_vs_computer), 2);
    // With two players the opponent sits two colours on, which gives 0-2. For colour 2 the same
    // step passes the end and comes back to 0, hence 2-0 below.
    EXPECT_EQ(text(keys::VIRTUAL_PLAYER_SEQUENCE), "0-2");
    ASSERT_TRUE(tap(colourButton(2)));
    EXPECT_EQ(text(keys::VIRTUAL_PLAYER_SEQUENCE), "2-0");
}

TEST_F(Modes, ClosingTheCountPageGivesTheMenuBack) {
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    ASSERT_TRUE(tapInCountPage(menu::PlayerCountPage::kTagClose));
    driver.advanceFrames(1);
    EXPECT_EQ(driver.findByText("SELECT PLAYER"), nullptr);
    // Closing must undo what opening did to the mode buttons, or the menu would stay on screen
    // without reacting.
    for (engine::ui::Button* button : menu()->menuButtons()) EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(Modes, TheCountPagesCloseButtonSitsOnItsBoardsCornerUnderTheHeader) {
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    engine::Node* page = countPage();
    ASSERT_NE(page, nullptr);
    engine::Node* board = nullptr;
    engine::Node* header = nullptr;
    // The board and the header are found by their pictures among the page's direct children.
    for (engine::Node* child : page->children()) {
        if (child->describePicture() == "exitgameboard.png") board = child;
        if (child->describePicture() == "Login_bg.png") header = child;
    }
    ASSERT_NE(board, nullptr);
    ASSERT_NE(header, nullptr);
    // The bounding box is in the page's coordinates and includes the board's scale, so it can be
    // compared with the positions of the page's other children. The content size would miss the
    // stretching.
    const engine::Rect shown = board->boundingBox();
    const engine::Node* close = page->childByTag(menu::PlayerCountPage::kTagClose);
    ASSERT_NE(close, nullptr);
    // On the board's top edge and at its right end, not above it in the dim layer.
    EXPECT_NEAR(close->position().y, shown.maxY(), 1.0f);
    // Half the button's width is allowed either way, so the button may sit a little inside or
    // outside the corner but must still reach the board's right end.
    EXPECT_NEAR(close->position().x, shown.maxX(), close->contentSize().width / 2);
    EXPECT_NEAR(header->position().y, shown.maxY(), 1.0f);
    // Stretched upwards only: as wide as the picture, and the radios still inside it.
    EXPECT_FLOAT_EQ(shown.size.width, board->contentSize().width);
    EXPECT_TRUE(shown.contains(menu()->playerCountPage()->fourPlayerRadio()->position()));
    EXPECT_TRUE(shown.contains(menu()->playerCountPage()->twoPlayerRadio()->position()));
}

TEST_F(Modes, OnlineWithoutAConnectionShowsTheToastAndOpensNothing) {
    // Changed after the menu is up, so it is the tap that meets the bad connection.
    host.connectionFast = false;
    ASSERT_TRUE(tap(menu()->onlineButton.get()));
    // The mode flag is stored even though no page opens, so a set flag alone does not mean that
    // the online mode has begun.
    EXPECT_TRUE(flag(keys::hasmultiplayer));
    EXPECT_NE(driver.findByText("NO INTERNET CONNECTION"), nullptr);
    EXPECT_EQ(colourPage(), nullptr);
    for (engine::ui::Button* button : menu()->menuButtons()) EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(Modes, APageClosingUnderAnotherRemovesOnlyItsOwnDimLayer) {
    ASSERT_TRUE(tap(menu()->onlineButton.get()));
    ASSERT_NE(menu()->childByTag(menu::ColourPage::kTagDim), nullptr);
    // The help page opens over the colour page, with a dimming layer of its own.
    menu()->renderHelpLayout(menu()->visibleSize, menu()->visibleOrigin);
    menu()->helpPage()->helpLayout()->setVisible(true);
    engine::Node* helpDim = menu()->childByTag(RulesPage::kTag);
    ASSERT_NE(helpDim, nullptr);
    // dimLayer now holds the help page's layer, although the colour page is still open below. The
    // colour page therefore has to find its own layer when it closes: removing whatever dimLayer
    // holds would take the help page away.
    EXPECT_EQ(menu()->dimLayer.get(), helpDim);

    ASSERT_TRUE(tapInColourPage(menu::ColourPage::kTagClose));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->childByTag(menu::ColourPage::kTagDim), nullptr);
    EXPECT_EQ(colourPage(), nullptr);
    // The address is compared, so a help layer that was removed and built again would not pass.
    ASSERT_EQ(menu()->childByTag(RulesPage::kTag), helpDim);
    EXPECT_TRUE(helpDim->isVisible());

    // The help page's own close still takes its page and layer away.
    ASSERT_TRUE(tap(menu()->helpPage()->helpLayout()->childByTag(RulesPage::kTag)));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->childByTag(RulesPage::kTag), nullptr);
}

TEST_F(Modes, OnlineColoursGoToTheOnlineKeyOnly) {
    // Both keys start with different values other than 0. Opening the online page resets its own
    // key from 3 to 0, while the private one must still read 2 at the end.
    store->setInt(keys::PRIVATE_MULTIPLAYER_COLOR.name, 2);
    store->setInt(keys::MULTIPLAYER_COLOR.name, 3);
    ASSERT_TRUE(tap(menu()->onlineButton.get()));
    ASSERT_NE(colourPage(), nullptr);
    EXPECT_EQ(number(keys::MULTIPLAYER_COLOR), 0);
    ASSERT_TRUE(tap(colourButton(3)));
    EXPECT_EQ(number(keys::MULTIPLAYER_COLOR), 3);
    // A second tap on the chosen colour must neither change the stored value nor add another
    // marker, which the count below checks.
    ASSERT_TRUE(tap(colourButton(3)));
    EXPECT_EQ(number(keys::MULTIPLAYER_COLOR), 3);
    EXPECT_EQ(number(keys::PRIVATE_MULTIPLAYER_COLOR), 2);
    int markers = 0;
    for (engine::Node* child : colourPage()->children())
        markers += child->tag() == menu::ColourPage::kTagMarker;
    EXPECT_EQ(markers, 1);

    ASSERT_TRUE(tapInColourPage(menu::ColourPage::kTagClose));
    driver.advanceFrames(1);
    EXPECT_EQ(driver.findByText("SELECT COLOR"), nullptr);
    for (engine::ui::Button* button : menu()->menuButtons()) EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(Modes, AnOnlinePlayWithTooFewCoinsStartsNothing) {
    // Stored before the page opens. The colour page still appears with 999 coins, and it is its
    // play button that goes no further.
    store->setInt(keys::availablechips.name, 999);
    ASSERT_TRUE(tap(menu()->onlineButton.get()));
    ASSERT_TRUE(tapInColourPage(menu::ColourPage::kTagPlay));
    driver.advanceFrames(1);
    EXPECT_NE(menu(), nullptr);
    // The computer mode's hand-over hides the menu's banner, so an untouched banner is a second
    // sign that no match was started.
    EXPECT_TRUE(journal.entriesFor("ads.hide").empty());
}

TEST_F(Modes, PlayWithFriendKeepsTheStoredRoomCodeAndTheOthersClearIt) {
    store->setInt(keys::room_private_code.name, 123456789);
    ASSERT_TRUE(tap(menu()->friendButton.get()));
    // The friend mode leaves the stored code alone, while the computer mode sets it to 0 further
    // down. The order matters here: the code must survive the first tap for the second to have
    // something to clear.
    EXPECT_EQ(number(keys::room_private_code), 123456789);
    EXPECT_TRUE(flag(keys::hasprivatemultiplayer));
    EXPECT_FALSE(flag(keys::hasVirtualPlayer));

    // The private page opened over the menu; its close gives the mode buttons back.
    ASSERT_NE(menu()->privateRoomPage.get(), nullptr);
    ASSERT_TRUE(tap(menu()->privateRoomPage->page()->childByTag(PrivateRoomPage::kTagClose)));
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    EXPECT_EQ(number(keys::room_private_code), 0);
    EXPECT_FALSE(flag(keys::hasprivatemultiplayer));
}

}  // namespace
