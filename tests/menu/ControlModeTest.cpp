// The real program in control mode, each run from a fresh data folder, as a newcomer plays it.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "menu/ColourPage.h"
#include "menu/InitialScene.h"
#include "menu/LocalPlayersPage.h"
#include "menu/MenuQuitDialog.h"
#include "menu/PlayerCountPage.h"
#include "tests/menu/support/MenuSession.h"

namespace {

// Used for the journal checks where only presence counts, so neither order nor repeats affect the
// result.
bool contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// One run goes from the menu through the player count and colour pages into the match, then back
// out. The stored keys are read while the match scene is up, because they show what the menu
// handed over and what the match has already used.
TEST(ControlMode, AMatchAgainstThreeComputersStartsFromTheMenuAndReturnsToIt) {
    MenuSession game;
    ASSERT_TRUE(game.started());
    game.openMainMenu();
    const auto counter = game.find(InitialScene::kTagCoinLabel);
    // The count is asserted first because the next line indexes the result.
    ASSERT_EQ(counter.size(), 1u);
    // The label shortens the balance, so 25000 in the store reads "25K" on screen. Both forms are
    // checked.
    EXPECT_EQ(counter[0].text, "25K");
    EXPECT_EQ(game.get("availablechips"), "25000");

    ASSERT_TRUE(game.tap(InitialScene::kTagComputer, InitialScene::kTagMainView));
    ASSERT_TRUE(game.tap(menu::PlayerCountPage::kTagFourPlayerRadio, menu::PlayerCountPage::kTagPage));
    ASSERT_TRUE(game.tap(menu::PlayerCountPage::kTagPlay, menu::PlayerCountPage::kTagPage));
    // Adding 2 to the first colour's tag picks colour 2, counting from 0. That choice decides the
    // sequence expected below.
    ASSERT_TRUE(game.tap(menu::ColourPage::kTagFirstColour + 2, menu::ColourPage::kTagPage));
    ASSERT_TRUE(game.tap(menu::ColourPage::kTagPlay, menu::ColourPage::kTagPage));
    game.run("advance 0.1");

    // The seats go round from the chosen colour and wrap after 3: (2 + 0) % 4 = 2, then 3, then 4
    // % 4 = 0, then 1.
    EXPECT_EQ(game.get("VIRTUAL_PLAYER_SEQUENCE"), "2-3-0-1");
    EXPECT_EQ(game.get("selected_player_count_vs_computer"), "4");
    // A match against the computer must leave every one of these mode flags off. The key is
    // streamed so that a failure names the flag.
    for (const char* off : {"hasmultiplayer", "hasprivatemultiplayer", "has2p", "has3P", "has4P"}) {
        EXPECT_EQ(game.get(off), "false") << off;
    }
    // The match read the computer flag while it was made and consumed it.
    EXPECT_EQ(game.get("hasVirtualPlayer"), "false");
    // Checking both kinds shows that the match replaced the menu and was not laid over it.
    EXPECT_TRUE(game.hasKind("offlineGamePlayScene"));
    EXPECT_FALSE(game.hasKind("InitialScene"));

    // BACK in a match asks first, and the match is left only after YES. The short advance gives
    // the scene change time to happen before the tree is read.
    game.run("back");
    ASSERT_TRUE(game.tapText("YES"));
    game.run("advance 0.1");
    EXPECT_TRUE(game.hasKind("InitialScene"));
    EXPECT_FALSE(game.hasKind("offlineGamePlayScene"));
    // Exactly one main view is expected, so a menu built twice on the way back would fail here.
    EXPECT_EQ(game.find(InitialScene::kTagMainView).size(), 1u);
}

// One case of the local players page: the steps are carried out in order, then PLAY is tapped and
// the two named keys are compared with the expected text.
struct LocalRun {
    const char* name;
    std::vector<std::string> steps;  // "tap TAG", or "type TEXT" into the first name field
    const char* sequenceKey;
    const char* sequence;
    const char* namesKey;
    const char* names;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name where it
// would otherwise dump the struct's bytes.
void PrintTo(const LocalRun& run, std::ostream* out) {
    *out << run.name;
}

class LocalPlayersRun : public ::testing::TestWithParam<LocalRun> {};

TEST_P(LocalPlayersRun, PlayStoresTheSeatsColoursAndNames) {
    const LocalRun& run = GetParam();
    MenuSession game;
    ASSERT_TRUE(game.started());
    game.openMainMenu();
    ASSERT_TRUE(game.tap(InitialScene::kTagLocal, InitialScene::kTagMainView));
    // A step has to begin with "tap " or "type ", since any other text is passed over without a
    // failure.
    for (const std::string& step : run.steps) {
        if (step.starts_with("tap ")) {
            // Dropping the first four characters leaves the number, so "tap 5002" taps tag 5002.
            ASSERT_TRUE(game.tap(std::stoi(step.substr(4)))) << step;
        } else if (step.starts_with("type ")) {
            bool tapped = false;
            for (const auto& record : game.tree()) {
                // The first visible text field in tree order is taken, and the loop stops there so
                // that later fields keep their defaults.
                if (record.kind == "TextField" && record.visible) {
                    // An empty reply to the command counts as success.
                    tapped = game.run("tap " + std::to_string(record.id)).empty();
                    break;
                }
            }
            // The text goes in only after the tap on the field. This also fails when no visible
            // field was found.
            ASSERT_TRUE(tapped);
            game.run(step);
            // Enter follows the text so that the entry is finished before the next step or PLAY.
            game.run("key enter");
        }
    }
    ASSERT_TRUE(game.tap(menu::LocalPlayersPage::kTagPlay));
    game.run("advance 0.1");
    EXPECT_EQ(game.get(run.sequenceKey), run.sequence);
    EXPECT_EQ(game.get(run.namesKey), run.names);
    EXPECT_TRUE(game.hasKind("offlineGamePlayScene"));
}

// No expected sequence repeats a colour: when seat one takes colour 1, seat two is left with 0,
// giving "1-0". A seat without a typed name is stored as USER and its seat number. The case names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Newcomers, LocalPlayersRun,
    ::testing::Values(
        LocalRun{"Defaults", {}, "TWO_PLAYER_SEQUENCE", "0-1", "TWOP_USERNAMESEQUENCE", "USER1-USER2"},
        LocalRun{"SeatOneTakesTheSecondColour",
                 {"tap 5002"},
                 "TWO_PLAYER_SEQUENCE",
                 "1-0",
                 "TWOP_USERNAMESEQUENCE",
                 "USER1-USER2"},
        LocalRun{"ThreeSeatsSeatTwoTakesTheThirdColour",
                 {"tap 233", "tap 5007"},
                 "THREE_PLAYER_SEQUENCE",
                 "0-2-1",
                 "THRREP_USERNAMESEQUENCE",
                 "USER1-USER2-USER3"},
        LocalRun{"ANameAndAnEmptyField",
                 {"type Ann"},
                 "TWO_PLAYER_SEQUENCE",
                 "0-1",
                 "TWOP_USERNAMESEQUENCE",
                 "Ann-USER2"}),
    [](const ::testing::TestParamInfo<LocalRun>& param) { return std::string(param.param.name); });

TEST(ControlMode, AnEleventhCharacterCannotBeTypedOnTheTwoPlayerPage) {
    MenuSession game;
    ASSERT_TRUE(game.started());
    game.openMainMenu();
    ASSERT_TRUE(game.tap(InitialScene::kTagLocal, InitialScene::kTagMainView));
    // -1 stands for no field found, which the assertion after the loop catches.
    int field = -1;
    for (const auto& record : game.tree()) {
        if (record.kind == "TextField" && record.visible) {
            field = record.id;
            break;
        }
    }
    ASSERT_GE(field, 0);
    game.run("tap " + std::to_string(field));
    game.run("type ABCDEFGHIJK");
    // Eleven letters were sent and the K must be missing. The tree is fetched again because the
    // earlier records were taken before typing, and the record's id serves as its index in that
    // listing.
    EXPECT_EQ(game.tree()[static_cast<size_t>(field)].text, "ABCDEFGHIJ");
}

TEST(ControlMode, BackTwiceGivesOneQuitDialogAndNoLeavesTheModeButtonsTouchable) {
    MenuSession game;
    ASSERT_TRUE(game.started());
    game.openMainMenu();
    game.run("back");
    // The second BACK arrives while the dialog is already up and must not stack another one.
    game.run("back");
    EXPECT_EQ(game.find(menu::MenuQuitDialog::kTag).size(), 1u);
    ASSERT_TRUE(game.tap(menu::MenuQuitDialog::kTagNo, menu::MenuQuitDialog::kTag));
    // The dialog is given a moment to go before the tree is searched for it.
    game.run("advance 0.1");
    EXPECT_TRUE(game.find(menu::MenuQuitDialog::kTag).empty());
    for (int tag : {InitialScene::kTagComputer, InitialScene::kTagLocal, InitialScene::kTagOnline,
                    InitialScene::kTagFriend}) {
        const auto button = game.find(tag, InitialScene::kTagMainView);
        ASSERT_EQ(button.size(), 1u) << tag;
        // A closed dialog that still blocked input would show up here, as a button that is present
        // but not touchable.
        EXPECT_TRUE(button[0].touchable) << tag;
    }
    EXPECT_TRUE(contains(game.journalled("ads.show"), "ludo_menu_screen_banner"));
    EXPECT_TRUE(contains(game.journalled("ads.show"), "pawnloom_quit_banner"));
    // The quit banner has to be both shown and hidden again, or it would stay over the menu after
    // NO.
    EXPECT_TRUE(contains(game.journalled("ads.hide"), "pawnloom_quit_banner"));
}

// Each mode page is closed before the next mode button is tapped. The friend page comes last and
// can stay open.
TEST(ControlMode, TheJournalHoldsTheEventAndScreenOfEachModeButton) {
    MenuSession game;
    ASSERT_TRUE(game.started());
    game.openMainMenu();
    ASSERT_TRUE(game.tap(InitialScene::kTagComputer, InitialScene::kTagMainView));
    ASSERT_TRUE(game.tap(menu::PlayerCountPage::kTagClose, menu::PlayerCountPage::kTagPage));
    ASSERT_TRUE(game.tap(InitialScene::kTagLocal, InitialScene::kTagMainView));
    // The local page is left by a tap on the page itself, where the other two are left by their
    // close buttons.
    ASSERT_TRUE(game.tap(menu::LocalPlayersPage::kTagTwoPlayers, menu::LocalPlayersPage::kTagTwoPlayers));
    ASSERT_TRUE(game.tap(InitialScene::kTagOnline, InitialScene::kTagMainView));
    ASSERT_TRUE(game.tap(menu::ColourPage::kTagClose, menu::ColourPage::kTagPage));
    ASSERT_TRUE(game.tap(InitialScene::kTagFriend, InitialScene::kTagMainView));

    // The whole list is compared, so an event that is missing, repeated or out of order fails, as
    // does one logged by closing a page.
    EXPECT_EQ(game.journalled("analytics.logEvent"),
              (std::vector<std::string>{"PLAY WITH COMPUTER", "PLAY LOCAL MODE", "PLAY ONLINE MULTIPLAYER",
                                        "PLAY WITH FRIEND"}));
    // Screens are journalled separately from events and under their own names, in the same order
    // of taps.
    EXPECT_EQ(
        game.journalled("analytics.logScreen"),
        (std::vector<std::string>{"COMPUTER", "PLAY IN LOCAL MODE", "ONLINE MULTIPLAYER", "PRIVATE FRIEND"}));
}

}  // namespace
