// The local players' pages: colours that no two seats share, names, and what PLAY stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "menu/LocalPlayersPage.h"
#include "menu/RulesPage.h"
#include "offline/offlineGamePlayScene.h"
#include "tests/menu/support/MenuFixture.h"
#include "tests/support/RunningScene.h"

namespace keys = app::keys;

namespace {

// Plays through the page where two to four people on one device pick colours and names, then
// checks what PLAY writes to the store. The constructor leaves the two-seat page open, so each
// test begins there with the menu already built. Helpers find widgets by tag inside the page that
// is open now, and a change of player count replaces that page, so pointers into it must be
// fetched again afterwards. Seats are numbered from 1 for colours, while name fields are indexed
// from 0.
class LocalPlayers : public MenuFixture {
  protected:
    // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    LocalPlayers() {
        showMainMenu();
        EXPECT_TRUE(tap(menu()->localButton.get()));
    }

    // The tag of the returned page tells how many seats it has. The result is nullptr once no such
    // page is on the menu.
    engine::ui::Layout* page() const {
        for (int tag : {menu::LocalPlayersPage::kTagTwoPlayers, menu::LocalPlayersPage::kTagThreePlayers,
                        menu::LocalPlayersPage::kTagFourPlayers}) {
            if (auto* open = menu()->childByTag<engine::ui::Layout>(tag)) return open;
        }
        return nullptr;
    }
    // Colour buttons have consecutive tags per seat, so seat 2 with colour 3 is
    // kTagSeat2FirstColour + 3. Pass seats 1 to 3 and colours 0 to 3; another seat number would
    // fall through to seat 3.
    engine::Node* seatColourButton(int seat, int colour) const {
        engine::ui::Layout* row = menu()->localPlayersPage()->seatRow(seat);
        const int first = seat == 1   ? menu::LocalPlayersPage::kTagSeat1FirstColour
                          : seat == 2 ? menu::LocalPlayersPage::kTagSeat2FirstColour
                                      : menu::LocalPlayersPage::kTagSeat3FirstColour;
        return row->childByTag(first + colour);
    }
    // The colour whose button holds the seat's marker, or -1.
    int markedColour(int seat) const {
        const int marker = seat == 1   ? menu::LocalPlayersPage::kTagSeat1Marker
                           : seat == 2 ? menu::LocalPlayersPage::kTagSeat2Marker
                                       : menu::LocalPlayersPage::kTagSeat3Marker;
        int found = -1;
        // The loop goes on after a hit so that a second marker for the same seat is reported and
        // not missed.
        for (int colour = 0; colour < 4; ++colour) {
            if (seatColourButton(seat, colour)->childByTag(marker)) {
                EXPECT_EQ(found, -1) << "two markers for seat " << seat;
                found = colour;
            }
        }
        return found;
    }
    bool chooseColour(int seat, int colour) { return tap(seatColourButton(seat, colour)); }
    bool showCount(int tag) {
        const bool tapped = tap(page()->childByTag(tag));
        // The frame lets the change of page finish before the caller looks at it. The result says
        // only whether the tap was taken.
        driver.advanceFrames(1);
        return tapped;
    }
    void typeName(engine::ui::TextField* field, const std::string& name) {
        // The tap comes first because the driver types into whichever field has the focus.
        ASSERT_TRUE(tap(field));
        driver.type(name);
        driver.pressEnter();
    }
    bool play() { return tap(page()->childByTag(menu::LocalPlayersPage::kTagPlay)); }
    // Counts every page on the menu, where page() stops at the first. An old page left beside a
    // new one would give 2.
    size_t pagesOnMenu() const {
        size_t pages = 0;
        for (engine::Node* child : menu()->children()) {
            const int tag = child->tag();
            if (tag == menu::LocalPlayersPage::kTagTwoPlayers ||
                tag == menu::LocalPlayersPage::kTagThreePlayers ||
                tag == menu::LocalPlayersPage::kTagFourPlayers)
                ++pages;
        }
        return pages;
    }
    // Counts colour layers no matter which page laid them, so tests compare two counts and do not
    // rely on a fixed number.
    size_t dimLayersOnMenu() const {
        size_t layers = 0;
        for (engine::Node* child : menu()->children()) {
            if (dynamic_cast<engine::LayerColor*>(child)) ++layers;
        }
        return layers;
    }
};

TEST_F(LocalPlayers, ThePageOpensWithTwoSeatsOnTheFirstTwoColours) {
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->tag(), menu::LocalPlayersPage::kTagTwoPlayers);
    // The button of the count now shown is off, while the other counts can be chosen.
    EXPECT_FALSE(menu()->localPlayersPage()->countButton(2)->isTouchEnabled());
    EXPECT_TRUE(menu()->localPlayersPage()->countButton(3)->isTouchEnabled());
    EXPECT_FALSE(menu()->bottomLayout->isVisible());
    EXPECT_EQ(markedColour(1), 0);
    EXPECT_EQ(markedColour(2), 1);
    EXPECT_TRUE(flag(keys::has2p));
    EXPECT_FALSE(flag(keys::hasVirtualPlayer));
}

TEST_F(LocalPlayers, PlayWithTheDefaultsStoresTheFirstColoursAndPlaceholders) {
    ASSERT_TRUE(play());
    // The sequence lists each seat's colour in seat order, joined by hyphens: seat 1 has colour 0
    // and seat 2 has colour 1.
    EXPECT_EQ(text(keys::TWO_PLAYER_SEQUENCE), "0-1");
    EXPECT_EQ(text(keys::TWOP_USERNAMESEQUENCE), "USER1-USER2");
    driver.advanceFrames(2);
    // The running scene is no longer the menu, so the page helpers must not be used from here on.
    EXPECT_EQ(menu(), nullptr);
    offlineGamePlayScene* match = runningSceneOf<offlineGamePlayScene>(stage);
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(match->setup().has_value());
    EXPECT_FALSE(match->versusComputer());
    // The match has its own setup, so this shows that the names reach the game as well as the
    // store.
    EXPECT_EQ(match->setup()->names, (std::vector<std::string>{"USER1", "USER2"}));
}

TEST_F(LocalPlayers, ChoosingTheColourOfTheOtherSeatSwapsTheTwo) {
    // Seat 1 takes colour 1 from seat 2, which receives seat 1's old colour 0 in return, so "0-1"
    // becomes "1-0".
    ASSERT_TRUE(chooseColour(1, 1));
    EXPECT_EQ(markedColour(1), 1);
    EXPECT_EQ(markedColour(2), 0);
    ASSERT_TRUE(play());
    EXPECT_EQ(text(keys::TWO_PLAYER_SEQUENCE), "1-0");
}

TEST_F(LocalPlayers, AFreeColourMovesOnlyTheChoosingSeat) {
    ASSERT_TRUE(chooseColour(2, 3));
    // Choosing the colour a seat already has must change nothing, neither moving the marker nor
    // starting a swap.
    ASSERT_TRUE(chooseColour(2, 3));
    EXPECT_EQ(markedColour(1), 0);
    EXPECT_EQ(markedColour(2), 3);
    // Colour 2 is free, so seat 1 moves from 0 to 2 while seat 2 keeps 3, giving "2-3".
    ASSERT_TRUE(chooseColour(1, 2));
    ASSERT_TRUE(play());
    EXPECT_EQ(text(keys::TWO_PLAYER_SEQUENCE), "2-3");
}

TEST_F(LocalPlayers, ThreeSeatsSwapOnlyTheTwoInvolved) {
    ASSERT_TRUE(showCount(menu::LocalPlayersPage::kTagCount3P));
    ASSERT_EQ(page()->tag(), menu::LocalPlayersPage::kTagThreePlayers);
    EXPECT_EQ(menu()->childByTag(menu::LocalPlayersPage::kTagTwoPlayers), nullptr);
    EXPECT_TRUE(flag(keys::has3P));
    // The flags exclude each other: choosing three players must also clear the flag set when the
    // page opened.
    EXPECT_FALSE(flag(keys::has2p));
    EXPECT_EQ(markedColour(3), 2);

    // From 0, 1, 2 seat 2 takes colour 2, and its old colour 1 goes to seat 3. Seat 1 is not
    // involved and keeps 0, so PLAY stores "0-2-1".
    ASSERT_TRUE(chooseColour(2, 2));
    EXPECT_EQ(markedColour(1), 0);
    EXPECT_EQ(markedColour(2), 2);
    EXPECT_EQ(markedColour(3), 1);
    ASSERT_TRUE(play());
    EXPECT_EQ(text(keys::THREE_PLAYER_SEQUENCE), "0-2-1");
    EXPECT_EQ(text(keys::THRREP_USERNAMESEQUENCE), "USER1-USER2-USER3");
}

TEST_F(LocalPlayers, ATypedNameAndAnEmptyFieldGiveTheNameAndThePlaceholder) {
    typeName(menu()->localPlayersPage()->nameField(0), "Ann");
    ASSERT_TRUE(chooseColour(1, 2));
    // Seat 1 has just left colour 0, so seat 2 can take it without a swap, and the result is
    // "2-0".
    ASSERT_TRUE(chooseColour(2, 0));
    ASSERT_TRUE(play());
    EXPECT_EQ(text(keys::TWO_PLAYER_SEQUENCE), "2-0");
    EXPECT_EQ(text(keys::TWOP_USERNAMESEQUENCE), "Ann-USER2");
}

TEST_F(LocalPlayers, ANameFieldRefusesTheSeparator) {
    engine::ui::TextField* field = menu()->localPlayersPage()->nameField(1);
    // The stored names are joined by hyphens, so one inside a name would look like the start of
    // another player. Both hyphens are dropped here, the inner and the last.
    typeName(field, "Jo-Ann-");
    EXPECT_EQ(field->text(), "JoAnn");
    ASSERT_TRUE(play());
    EXPECT_EQ(text(keys::TWOP_USERNAMESEQUENCE), "USER1-JoAnn");
}

TEST_F(LocalPlayers, NamesAreTenCharactersOnTwoSeatsAndFifteenOnMore) {
    engine::ui::TextField* two = menu()->localPlayersPage()->nameField(0);
    // Eleven letters go in and the K is cut off. The larger pages get seventeen and keep fifteen,
    // up to the O.
    typeName(two, "ABCDEFGHIJK");
    EXPECT_EQ(two->text(), "ABCDEFGHIJ");

    ASSERT_TRUE(showCount(menu::LocalPlayersPage::kTagCount3P));
    // The field is fetched from the new page, since the one above belonged to the page just
    // replaced.
    engine::ui::TextField* three = menu()->localPlayersPage()->nameField(2);
    typeName(three, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(three->text(), "ABCDEFGHIJKLMNO");

    ASSERT_TRUE(showCount(menu::LocalPlayersPage::kTagCount4P));
    engine::ui::TextField* four = menu()->localPlayersPage()->nameField(3);
    typeName(four, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(four->text(), "ABCDEFGHIJKLMNO");
}

TEST_F(LocalPlayers, FourSeatsStoreOnlyTheirNames) {
    // The seed differs from the default "0-1", so finding it unchanged at the end proves that PLAY
    // with four seats did not write a two-player sequence.
    store->setText(keys::TWO_PLAYER_SEQUENCE.name, "3-2");
    ASSERT_TRUE(showCount(menu::LocalPlayersPage::kTagCount4P));
    EXPECT_TRUE(flag(keys::has4P));
    EXPECT_FALSE(flag(keys::has2p));
    // Index 2 is the third seat, so "Cy" lands between USER2 and USER4.
    typeName(menu()->localPlayersPage()->nameField(2), "Cy");
    ASSERT_TRUE(play());
    EXPECT_EQ(text(keys::FOURP_USERNAMESEQUENCE), "USER1-USER2-Cy-USER4");
    EXPECT_EQ(text(keys::TWO_PLAYER_SEQUENCE), "3-2");
}

TEST_F(LocalPlayers, GoingBackToTwoSeatsStartsThePageOver) {
    typeName(menu()->localPlayersPage()->nameField(0), "Ann");
    ASSERT_TRUE(chooseColour(1, 3));
    // Going by way of three seats forces the two-seat page to be built anew, and the typed name
    // and chosen colour go with the old one.
    ASSERT_TRUE(showCount(menu::LocalPlayersPage::kTagCount3P));
    ASSERT_TRUE(showCount(menu::LocalPlayersPage::kTagCount2P));
    EXPECT_EQ(menu()->childByTag(menu::LocalPlayersPage::kTagThreePlayers), nullptr);
    EXPECT_FALSE(menu()->localPlayersPage()->countButton(2)->isTouchEnabled());
    EXPECT_EQ(markedColour(1), 0);
    EXPECT_EQ(markedColour(2), 1);
    ASSERT_TRUE(play());
    EXPECT_EQ(text(keys::TWO_PLAYER_SEQUENCE), "0-1");
    EXPECT_EQ(text(keys::TWOP_USERNAMESEQUENCE), "USER1-USER2");
}

TEST_F(LocalPlayers, ClosingThePageGivesTheMenuBack) {
    // The close button bears the same tag as the page that holds it, so it is looked up inside the
    // page and not on the menu.
    ASSERT_TRUE(tap(page()->childByTag(menu::LocalPlayersPage::kTagTwoPlayers)));
    driver.advanceFrames(1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(menu()->dimLayer.get(), nullptr);
    EXPECT_TRUE(menu()->bottomLayout->isVisible());
    for (engine::ui::Button* button : menu()->menuButtons()) EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(LocalPlayers, EachCountSwapsThePageAloneOverTheModesDimLayer) {
    // Kept to compare identity later: the layer belongs to the mode, and changing the count must
    // neither replace it nor add another.
    engine::LayerColor* dim = menu()->dimLayer.get();
    ASSERT_NE(dim, nullptr);
    struct Switch {
        int countTag;
        int pageTag;
    };
    // The steps go up, back down and up again, ending on four seats, which is why the four-player
    // tag closes the page below.
    for (const Switch& next :
         {Switch{menu::LocalPlayersPage::kTagCount3P, menu::LocalPlayersPage::kTagThreePlayers},
          Switch{menu::LocalPlayersPage::kTagCount4P, menu::LocalPlayersPage::kTagFourPlayers},
          Switch{menu::LocalPlayersPage::kTagCount2P, menu::LocalPlayersPage::kTagTwoPlayers},
          Switch{menu::LocalPlayersPage::kTagCount4P, menu::LocalPlayersPage::kTagFourPlayers}}) {
        ASSERT_TRUE(showCount(next.countTag));
        EXPECT_EQ(pagesOnMenu(), 1u);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->tag(), next.pageTag);
        EXPECT_EQ(menu()->dimLayer.get(), dim);
        // The layer is older than the new page, so the page needs the higher order to be drawn
        // above it and not dimmed.
        EXPECT_GT(page()->localZOrder(), dim->localZOrder());
        EXPECT_FALSE(menu()->bottomLayout->isVisible());
    }

    // The page that closes last takes the layer the mode opened with it.
    const size_t layers = dimLayersOnMenu();
    ASSERT_TRUE(tap(page()->childByTag(menu::LocalPlayersPage::kTagFourPlayers)));
    driver.advanceFrames(1);
    EXPECT_EQ(pagesOnMenu(), 0u);
    EXPECT_EQ(menu()->dimLayer.get(), nullptr);
    // Exactly one layer goes, so any other colour layer on the menu is left alone.
    EXPECT_EQ(dimLayersOnMenu(), layers - 1);
    EXPECT_TRUE(menu()->bottomLayout->isVisible());
}

TEST_F(LocalPlayers, ClosingUnderAnotherPageRemovesOnlyItsOwnDimLayer) {
    // Taken before help opens. Help adds one layer and closing the players' page removes one, so
    // the count must come back to this number.
    const size_t layers = dimLayersOnMenu();
    // The help page opens over the local players' page, with a dimming layer of its own.
    menu()->renderHelpLayout(menu()->visibleSize, menu()->visibleOrigin);
    menu()->helpPage()->helpLayout()->setVisible(true);
    engine::Node* helpDim = menu()->childByTag(RulesPage::kTag);
    ASSERT_NE(helpDim, nullptr);
    // dimLayer now points at the help page's layer, so closing the players' page by whatever
    // dimLayer holds would remove the wrong one.
    ASSERT_EQ(menu()->dimLayer.get(), helpDim);

    ASSERT_TRUE(tap(page()->childByTag(menu::LocalPlayersPage::kTagTwoPlayers)));
    driver.advanceFrames(1);
    EXPECT_EQ(pagesOnMenu(), 0u);
    // The same layer must still be on the menu, as help is still open and needs it.
    ASSERT_EQ(menu()->childByTag(RulesPage::kTag), helpDim);
    EXPECT_TRUE(helpDim->isVisible());
    EXPECT_EQ(dimLayersOnMenu(), layers);
}

}  // namespace
