// The tags of the menu's nodes as the screens carry them: handlers switch on them, and other code and
// tests find the menu's nodes by them. Each number is looked up on the real screen and must find the node
// it belongs to there. Some numbers belong to two nodes on purpose (the help button and the profile's web
// picture are both 102; a local players' page and its seat rows both 3010): each is looked up where it is
// drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "menu/CountryPicker.h"
#include "tests/menu/support/PagesFixture.h"

namespace {

namespace keys = app::keys;

// What a player sees of a node: its kind, its picture and its text.
std::string looks(const engine::Node& node) {
    // Kind, picture and quoted text are joined by single spaces, so a node without a picture shows
    // two spaces in a row: a plain layout gives "Layout  ''" and the balance label "Label  '25K'".
    // The expected strings in the cases must keep that double space.
    return std::string(node.kind()) + " " + node.describePicture() + " '" + node.describeText() + "'";
}

// Walks the tree depth first and puts a parent before its descendants. The root itself is not
// tested, so a search from a page tagged 1006 finds its close button 1006 and not the page. The
// walk goes on below a match, which is how nested nodes with the same tag are all found.
void collectTagged(engine::Node* root, int tag, std::vector<engine::Node*>& found) {
    for (engine::Node* child : root->children()) {
        if (child->tag() == tag) found.push_back(child);
        collectTagged(child, tag, found);
    }
}

// One expectation about one tag. A tag that several nodes carry gets a case for each look, such as
// 1005 for both the settings page and its close button.
struct TagCase {
    int tag;
    const char* looks;  // of one of the nodes below the screen's root that carry the tag
};

// Opens the menu's screens one after another and checks that each tag finds a node of the expected
// kind, picture and text. The choice of root matters: the same number is used on different
// screens, so a lookup starts at the page in question wherever the whole menu would be ambiguous.
// Pages are opened and closed by real taps, and a frame is advanced where the old page has to be
// gone before the next step.
class MenuTags : public PagesFixture {
  protected:
    // Every case's tag, looked up below ROOT, finds a node that looks as the case says.
    static void expectTags(engine::Node* root, std::initializer_list<TagCase> cases) {
        // A failed ASSERT leaves only this helper, and the test goes on after the call. Tests that
        // use the page pointer themselves therefore assert it on their own first.
        ASSERT_NE(root, nullptr);
        for (const TagCase& c : cases) {
            std::vector<engine::Node*> tagged;
            collectTagged(root, c.tag, tagged);
            // Gathers the look of each node that carries the tag, so that a failure tells a
            // changed picture or text from a tag that is missing altogether, where the list stays
            // empty.
            std::string seen;
            bool found = false;
            for (engine::Node* node : tagged) {
                seen += "\n  " + looks(*node);
                // One match is enough, and further nodes with the same tag but another look do not
                // fail the case.
                found = found || looks(*node) == c.looks;
            }
            EXPECT_TRUE(found) << "tag " << c.tag << " should find " << c.looks << "; found:" << seen;
        }
    }

    // The first button tagged TAG below ROOT.
    static engine::Node* taggedButton(engine::Node* root, int tag) {
        // Needed for tags that a layout shares with its close button, such as 1005, where the
        // first node found may be the layout. The cast skips anything that is not a button, and
        // the result is null if no button has the tag.
        std::vector<engine::Node*> found;
        collectTagged(root, tag, found);
        for (engine::Node* node : found)
            if (dynamic_cast<engine::ui::Button*>(node)) return node;
        return nullptr;
    }

    // The first node tagged TAG below ROOT.
    engine::Node* tagged(engine::Node* root, int tag) const { return findTagged(root, tag); }
    // Fits a tag whose first node is the one to press. Where a layout carries the same tag,
    // taggedButton() picks the button.
    bool tapTagged(engine::Node* root, int tag) { return tap(findTagged(root, tag)); }

    // The values are stored before runMenu() so that the scene starts from them: the default
    // balance of 25000 is what label 8002 shows as '25K'.
    void openMainMenu(int balance = 25000) {
        markProfileComplete();
        store->setBool(keys::appInstalled.name, true);
        store->setInt(keys::availablechips.name, balance);
        runMenu();
    }
};

TEST_F(MenuTags, TheMainMenusTagsFindItsFrameAndModeButtons) {
    openMainMenu();
    expectTags(menu(), {
                           {1004, "Layout  ''"},
                           {8002, "Label  '25K'"},
                           {2007, "Button Close.png ''"},
                           {100, "Button btn_red_bg.png ''"},
                           {101, "Button btn_red_bg.png ''"},
                           {102, "Button btn_red_bg.png ''"},
                           {2010, "Button Computer.png ''"},
                           {2011, "Button Local-Mode.png ''"},
                           {2012, "Button play_online_1.png ''"},
                           {2013, "Button play_with_friend_green.png ''"},
                       });
    // The three bottom-bar numbers are the bar's leaderboards, settings and help buttons.
    engine::Node* bar = tagged(menu(), 100)->parent();
    // 101 and 102 are searched below the bar that holds 100, since other nodes of the menu use
    // these numbers too. The parent check then shows that they are the bar's own buttons and not
    // nodes deeper inside it.
    EXPECT_EQ(tagged(bar, 101)->parent(), bar);
    EXPECT_EQ(tagged(bar, 102)->parent(), bar);
    EXPECT_EQ(menu()->childByTag(1004), menu()->mainViewLayout.get());

    menu()->renderToastLayout("NO INTERNET CONNECTION");
    expectTags(menu(), {{8001, "LayerColor  ''"}});
    // The layer has no text of its own, so the message is read from its first child.
    EXPECT_EQ(looks(*menu()->childByTag(8001)->children().front()), "Label  'NO INTERNET CONNECTION'");
}

TEST_F(MenuTags, TheQuitDialogsTagsFindItsLayerAndItsTwoAnswers) {
    openMainMenu();
    ASSERT_TRUE(tapTagged(menu(), 2007));
    engine::Node* dim = menu()->childByTag(7002);
    ASSERT_NE(dim, nullptr);
    // Searched from the dialog's layer because numbers as small as 0 and 1 are used elsewhere too:
    // 1 is also the tag of the room code label.
    expectTags(dim, {{1, "Button yes.png 'YES'"}, {0, "Button no.png 'NO'"}});
}

TEST_F(MenuTags, TheSettingsHelpAndFreeCoinsPagesTagsFindTheirNodes) {
    openMainMenu();
    // Stored before the page is opened, and with opposite values, so that On.png at tag 10 and
    // Off.png at tag 11 show which switch belongs to which setting.
    store->setBool(keys::sound.name, true);
    store->setBool(keys::vibration.name, false);
    ASSERT_TRUE(tapTagged(menu(), 101));
    expectTags(menu(), {
                           {1005, "Layout  ''"},
                           {1005, "Button Cancel_Icon.png ''"},
                           {3001, "Button setting_display.png ''"},
                           {3001, "Button Edit_icon.png ''"},
                           {10, "Switch On.png ''"},
                           {11, "Switch Off.png ''"},
                           {317, "Button  'PRIVACY POLICY'"},
                       });
    // Both the page's layout and its close button carry 1005, so the button is picked by type.
    ASSERT_TRUE(tap(taggedButton(menu(), 1005)));
    driver.advanceFrames(1);

    ASSERT_TRUE(tapTagged(menu(), 102));
    driver.advanceFrames(1);
    ASSERT_NE(menu()->childByTag(1006), nullptr);
    // The search begins below the layer tagged 1006, which leaves the close button with the same
    // number to be found.
    expectTags(menu()->childByTag(1006), {{1006, "Button Cancel_Icon.png ''"}});
    ASSERT_TRUE(tap(taggedButton(menu()->childByTag(1006), 1006)));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->childByTag(1006), nullptr);

    ASSERT_TRUE(tap(menu()->freeCoinButton.get()));
    expectTags(menu(), {{3015, "Layout  ''"}, {3015, "Button Cancel_Icon.png ''"}});
}

TEST_F(MenuTags, TheSetUpPagesTagsFindTheirButtonsAndMarkers) {
    openMainMenu();
    ASSERT_TRUE(tapTagged(menu(), 2010));
    // A radio and its caption share one tag, 8003 for two players and 8004 for four, so a handler
    // that switches on the tag treats a tap on either alike.
    expectTags(menu(), {
                           {3014, "Layout  ''"},
                           {3009, "Button Cancel_Icon.png ''"},
                           {8003, "Button blankRadio.png ''"},
                           {8003, "Button  '2 Player'"},
                           {8004, "Button blankRadio.png ''"},
                           {8004, "Button  '4 Player'"},
                           {8005, "Button Play_yellow.png ''"},
                       });
    ASSERT_TRUE(tapTagged(menu(), 8005));
    ASSERT_NE(menu()->childByTag(8014), nullptr);
    // No colour has been touched yet, so the marker 3000 shows the picture of the first colour.
    expectTags(menu()->childByTag(8014), {
                                             {159, "Layout  ''"},
                                             {3008, "Button Cancel_Icon.png ''"},
                                             {1507, "Button Play_yellow.png ''"},
                                             {3004, "Button select_Game_User1.png ''"},
                                             {3005, "Button select_Game_User2.png ''"},
                                             {3006, "Button select_Game_User3.png ''"},
                                             {3007, "Button select_Game_User4.png ''"},
                                             {3000, "Sprite Game_User1_selected_single.png ''"},
                                         });
    // The colour page has to be closed first: the menu's mode buttons take no touches while a page
    // of the computer mode is open.
    ASSERT_TRUE(tapTagged(menu(), 3008));
    driver.advanceFrames(1);

    ASSERT_TRUE(tapTagged(menu(), 2011));
    engine::Node* two = menu()->childByTag(3010);
    ASSERT_NE(two, nullptr);
    // The page is tagged 3010 and is not matched itself, so the layout found here is a seat row.
    // The seat buttons run on in fours, one number for each colour: 5001 is the first row's first
    // colour and 5008 the second row's fourth. The markers 1000 and 5000 start on different
    // colours.
    expectTags(two, {
                        {3010, "Button Cancel_Icon.png ''"},
                        {3010, "Layout  ''"},
                        {222, "Button selectplayercount_bg.png '2P'"},
                        {233, "Button selectplayercount_bg.png '3P'"},
                        {244, "Button selectplayercount_bg.png '4P'"},
                        {7001, "Button Play_yellow.png ''"},
                        {5001, "Button select_Game_User1.png ''"},
                        {5008, "Button select_Game_User4.png ''"},
                        {1000, "Sprite Game_User1_selected_single.png ''"},
                        {5000, "Sprite Game_User2_selected_single.png ''"},
                    });
    // Another player count does not change the page in place. It is replaced by one with its own
    // tag: 3010 for two players, 3030 for three, 3050 for four.
    ASSERT_TRUE(tapTagged(two, 233));
    driver.advanceFrames(1);
    engine::Node* three = menu()->childByTag(3030);
    ASSERT_NE(three, nullptr);
    // The seat rows of the new page still carry 3010, as the next cases show. This lookup is null
    // all the same because childByTag() looks at direct children only.
    EXPECT_EQ(menu()->childByTag(3010), nullptr);
    // The third row carries on the numbering, from 5009 for its first colour to 5012 for its
    // fourth, and its marker 4000 starts on the third colour.
    expectTags(three, {
                          {3030, "Button Cancel_Icon.png ''"},
                          {3010, "Layout  ''"},
                          {5009, "Button select_Game_User1.png ''"},
                          {5012, "Button select_Game_User4.png ''"},
                          {4000, "Sprite Game_User3_selected_single.png ''"},
                      });
    ASSERT_TRUE(tapTagged(three, 244));
    driver.advanceFrames(1);
    ASSERT_NE(menu()->childByTag(3050), nullptr);
    expectTags(menu()->childByTag(3050), {{3050, "Button Cancel_Icon.png ''"}});
}

TEST_F(MenuTags, TheRoomPagesTagsFindTheirRoomsAndButtons) {
    openMainMenu();
    ASSERT_TRUE(tapTagged(menu(), 2012));
    // 1507 is the colour page's play button. With the default balance it leads on to the list of
    // rooms.
    ASSERT_TRUE(tapTagged(menu(), 1507));
    driver.advanceFrames(1);
    engine::Node* rooms = menu()->childByTag(1003);
    ASSERT_NE(rooms, nullptr);
    // The six room buttons are not numbered in one run: 8013 is this page's close button and 8014
    // the colour page, so the last two rooms are 8015 and 8016. Code that computes a room from its
    // tag must allow for the gap.
    expectTags(rooms, {
                          {318, "Layout  ''"},
                          {8013, "Button Cancel_Icon.png ''"},
                          {8009, "Button selectshopoption_bg.png ''"},
                          {8010, "Button selectshopoption_bg.png ''"},
                          {8011, "Button selectshopoption_bg.png ''"},
                          {8012, "Button selectshopoption_bg.png ''"},
                          {8015, "Button selectshopoption_bg.png ''"},
                          {8016, "Button selectshopoption_bg.png ''"},
                      });
    ASSERT_TRUE(tapTagged(rooms, 8013));
    driver.advanceFrames(1);

    ASSERT_TRUE(tapTagged(menu(), 2013));
    expectTags(menu(), {
                           {8007, "Button Guest_Bg.png 'CREATE ROOM'"},
                           {8008, "Button Facebook_Bg.png 'JOIN ROOM'"},
                           {1001, "Button btn_red_bg.png ''"},
                       });
    // Stored before CREATE ROOM is tapped, because the label is expected to show the code that is
    // already in the store.
    store->setInt(keys::room_private_code.name, 4242);
    ASSERT_TRUE(tapTagged(menu(), 8007));
    driver.advanceFrames(1);
    expectTags(menu(), {{1, "Label  'Room Code: 4242'"}});
}

TEST_F(MenuTags, TheProfilePagesTagsFindItsNameFieldCountryPanelAndWebPicture) {
    openFirstProfile();
    expectTags(menu(), {{502, "TextField  'ENTER YOUR NAME'"}, {298, "Layout  ''"}});
    // The tag and the accessor must lead to the same panel, as the tests use both ways to reach
    // it.
    EXPECT_EQ(menu()->childByTag(298), menu()->countryPanel());

    // A web picture on a usable connection lies in its circle over the local placeholder.
    store->setText(keys::user_img_name.name, "https://pictures.example/ann.png");
    // Runs the menu again so that the profile page is built with the picture name just stored.
    runMenu();
    // 102 is also the country list's Luxembourg row.
    expectTags(profilePage(), {{102, "ClippingNode  ''"}});
    expectTags(menu()->countryPanel(), {{102, "Button bg1.jpg ''"}});
}

TEST_F(MenuTags, TheCoinPagesTagsFindTheOfferTheWheelAndTheirPanels) {
    // These three flags are set before the start, since the offer is expected to stand on the
    // scene without any tap.
    store->setBool(keys::isLogin.name, true);
    store->setBool(keys::isFirstLaunch.name, true);
    store->setBool(keys::appInstalled.name, true);
    runMenu();
    engine::Node* offer = menu()->childByTag(270);
    ASSERT_NE(offer, nullptr);
    // 270 is both the offer's layer and a sprite inside it. Searching below the layer finds the
    // sprite.
    expectTags(offer, {
                          {101, "Sprite exitgameboard.png ''"},
                          {270, "Sprite player.png ''"},
                          {271, "Sprite CoinStack.png ''"},
                      });
    ASSERT_TRUE(tap(driver.findByText("Get it!")));
    // The offer gets 1.2 seconds to go away, where the other pages are gone after a single frame.
    driver.advance(1.2);
    EXPECT_EQ(menu()->childByTag(270), nullptr);

    ASSERT_TRUE(tap(menu()->spinButton.get()));
    // 101 is the settings button's tag as well. The 269 sprite expected below this node confirms
    // that it is the wheel.
    engine::Node* wheel = menu()->childByTag(101);
    ASSERT_NE(wheel, nullptr);
    expectTags(wheel, {{269, "Sprite player.png ''"}});
}

}  // namespace
