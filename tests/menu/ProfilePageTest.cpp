// The profile editor: name, avatar and country, GO and BACK, the page rebuilt, and the name fields'
// keyboard moves.

#include <gtest/gtest.h>

#include <string>

#include "app/RemoteSprite.h"
#include "app/SettingsCatalogue.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "menu/CountryPicker.h"
#include "menu/LocalPlayersPage.h"
#include "menu/ProfilePage.h"
#include "menu/SettingsPage.h"
#include "tests/menu/support/PagesFixture.h"

namespace keys = app::keys;
using engine::ui::TextFieldEvent;

namespace {

// Drives the profile editor inside the running menu scene and checks the three places a choice can
// show up: the settings store, the page's widgets and the scene's children. A test seeds the store
// first where it needs a returning player or an odd value, then opens the page, types or taps, and
// advances a frame where the old page has to leave. Avatar and country choices reach the store
// without waiting for GO, while the name is stored by GO alone. The last two tests stand apart:
// one covers the keyboard moves of the local players page, the other the string splitting helper.
class ProfilePage : public PagesFixture {
  protected:
    // The avatar buttons are found by node name, which is the picture's file name. A missing node
    // and a node that is no button both give null, so callers need only one check.
    engine::ui::Button* avatarButton(const std::string& picture) {
        return dynamic_cast<engine::ui::Button*>(driver.findByName(picture));
    }
    // Returns the first label on the panel that is not the caption "User Name", so the result
    // depends on the order of the children. The bracketed texts make a failed comparison say what
    // was absent.
    std::string userPanelName() {
        engine::ui::Layout* panel = menu()->userLayout.get();
        if (!panel) return "<no user panel>";
        for (engine::Node* child : panel->children()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->string() != "User Name") return label->string();
        }
        return "<no name>";
    }
};

TEST_F(ProfilePage, AFirstProfileStartsEmptyWithTheDefaultCountry) {
    openFirstProfile();
    ASSERT_NE(menu()->profileLayout.get(), nullptr);
    EXPECT_TRUE(menu()->profileLayout->isVisibleInTree());
    ASSERT_NE(profileNameField(), nullptr);
    EXPECT_EQ(profileNameField()->text(), "");
    // An empty field describes itself by its placeholder, so text() is the one that tells whether
    // anything was entered.
    EXPECT_EQ(profileNameField()->describeText(), "ENTER YOUR NAME");
    EXPECT_EQ(profileCountryButton()->titleText(), "India");
    EXPECT_EQ(profileCountryFlag()->displayFrameName(), "77.png");
    EXPECT_EQ(profileAvatar()->describePicture(), "user.png");
    // India and 77.png are only shown as the default; nothing is written until the player picks a
    // country.
    EXPECT_EQ(text(keys::playercountry), "");
    for (int n = 1; n <= 16; ++n) EXPECT_NE(avatarButton("usr" + std::to_string(n) + ".png"), nullptr) << n;
    // The ad banner stays off while the profile is edited.
    EXPECT_FALSE(journal.entriesFor("ads.hide").empty());
}

TEST_F(ProfilePage, GoWithAnEmptyNameShowsTheToastAndStoresNothing) {
    openFirstProfile();
    ASSERT_TRUE(tap(profileGoButton()));
    EXPECT_NE(driver.findByText("Please Enter Your Name!!"), nullptr);
    EXPECT_EQ(text(keys::GET_USERNAME), "");
    // Whatever its name suggests, this flag turns true once GO has accepted a profile, so it must
    // still be false after a refusal.
    EXPECT_FALSE(flag(keys::isFirstLaunch));
    EXPECT_TRUE(menu()->profileLayout->isVisibleInTree());
    EXPECT_EQ(menu()->childByTag(InitialScene::kTagMainView), nullptr);
}

TEST_F(ProfilePage, GoStoresTheNameAndOpensTheMainMenuForGood) {
    openFirstProfile();
    typeName("Ann Lee");
    // The tap alone stores the avatar; the two checks that follow run before GO is pressed.
    ASSERT_TRUE(tap(avatarButton("usr7.png")));
    EXPECT_EQ(text(keys::user_img_name), "usr7.png");
    EXPECT_EQ(profileAvatar()->describePicture(), "usr7.png");
    ASSERT_TRUE(tap(profileGoButton()));
    driver.advanceFrames(1);

    EXPECT_EQ(text(keys::GET_USERNAME), "Ann Lee");
    EXPECT_TRUE(flag(keys::isFirstLaunch));
    EXPECT_TRUE(flag(keys::isLogin));
    // The page must be destroyed, not merely hidden, and its country picker, which hangs on the
    // scene, must go with it.
    EXPECT_EQ(menu()->profileLayout.get(), nullptr);
    EXPECT_EQ(sceneChildrenTagged(menu::CountryPicker::kTag), 0u);
    ASSERT_NE(menu()->mainViewLayout.get(), nullptr);
    EXPECT_TRUE(menu()->mainViewLayout->isVisibleInTree());
    EXPECT_TRUE(menu()->topLayout->isVisibleInTree());
    EXPECT_EQ(userPanelName(), "Ann Lee");
    EXPECT_EQ(menu()->userAvatar->describePicture(), "usr7.png");

    // The new scene has only the store to go by, so this proves that GO saved enough to skip the
    // login and the editor.
    restart();
    ASSERT_NE(menu()->mainViewLayout.get(), nullptr);
    EXPECT_TRUE(menu()->mainViewLayout->isVisibleInTree());
    EXPECT_EQ(menu()->profileLayout.get(), nullptr);
}

TEST_F(ProfilePage, TheNameTakesTenCharactersAndSpacesOnlyCount) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Eleven letters go in and ten come out. The accented letters take two bytes each in UTF-8, so
    // the ten that are kept fill twenty bytes: the limit counts characters, not bytes. Three
    // spaces are not an empty name and are stored as typed.
    for (const Case c :
         {Case{"ABCDEFGHIJK", "ABCDEFGHIJ"}, Case{"   ", "   "}, Case{"ÅßçĐéƒğĥıĵķ", "ÅßçĐéƒğĥıĵ"}}) {
        // GO in the round before set the flag and stored a name; both are reset so that each case
        // starts from an empty first profile.
        store->setBool(keys::isFirstLaunch.name, false);
        store->setText(keys::GET_USERNAME.name, "");
        openFirstProfile();
        typeName(c.typed);
        ASSERT_TRUE(tap(profileGoButton()));
        EXPECT_EQ(text(keys::GET_USERNAME), c.stored) << c.typed;
    }
}

TEST_F(ProfilePage, TheStoredCountryShowsItsNameAndFlagAndNonsenseShowsTheDefault) {
    struct Case {
        const char* stored;
        const char* name;
        const char* frame;
    };
    store->setBool(keys::appInstalled.name, true);
    // Valid numbers run from 1 to 195. The rest fall back to the default: 0, -3 and 500 lie
    // outside the range, x is no number, and 99999999999 does not fit a 32-bit integer, so reading
    // it must not wrap into a valid country.
    for (const Case c :
         {Case{"12.png", "Bahamas", "12.png"}, Case{"22.png", "Bosnia-And- Herzegovina", "22.png"},
          Case{"195.png", "Zimbabwe", "195.png"}, Case{"", "India", "77.png"},
          Case{"500.png", "India", "77.png"}, Case{"99999999999.png", "India", "77.png"},
          Case{"x.png", "India", "77.png"}, Case{"0.png", "India", "77.png"},
          Case{"-3.png", "India", "77.png"}}) {
        store->setText(keys::playercountry.name, c.stored);
        openFirstProfile();
        EXPECT_EQ(profileCountryButton()->titleText(), c.name) << c.stored;
        EXPECT_EQ(profileCountryFlag()->displayFrameName(), c.frame) << c.stored;
        EXPECT_TRUE(profileCountryFlag()->hasPicture()) << c.stored;
        // Falling back to the default changes only what is shown; the stored text stays as it was.
        EXPECT_EQ(text(keys::playercountry), c.stored);
    }
}

TEST_F(ProfilePage, OnlyBundledAvatarsShowAndOnlyHttpsAddressesAreWebPictures) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    pagesHost.connectionFast = false;
    // The bundled names are user.png and usr1.png to usr16.png, so usr17.png just misses. The last
    // address is a proper web picture and shows user.png only because the connection is off.
    for (const Case c :
         {Case{"usr7.png", "usr7.png"}, Case{"usr16.png", "usr16.png"}, Case{"user.png", "user.png"},
          Case{"usr17.png", "user.png"}, Case{"avatar7.png", "user.png"},
          Case{"../../etc/passwd", "user.png"}, Case{"http://pictures.example/a.png", "user.png"},
          Case{"see https://pictures.example/a.png", "user.png"},
          Case{"https://pictures.example/a.png", "user.png"}}) {
        store->setText(keys::user_img_name.name, c.stored);
        openFirstProfile();
        EXPECT_EQ(profileAvatar()->describePicture(), c.shown) << c.stored;
        EXPECT_TRUE(profileAvatar()->hasPicture()) << c.stored;
        // Without a connection no web picture is even asked for.
        EXPECT_EQ(menu()->profileLayout->childByTag(menu::ProfilePage::kTagWebAvatar), nullptr) << c.stored;
    }
}

TEST_F(ProfilePage, AWebAvatarIsNotReplacedByABundledOne) {
    const std::string web = "https://pictures.example/a.png";
    store->setText(keys::user_img_name.name, web);
    pagesHost.connectionFast = false;
    openFirstProfile();
    ASSERT_TRUE(tap(avatarButton("usr3.png")));
    // With a web picture stored, the tap changes neither the store nor the picture shown.
    EXPECT_EQ(text(keys::user_img_name), web);
    EXPECT_EQ(profileAvatar()->describePicture(), "user.png");

    // An address that only mentions https is no web picture, so a bundled avatar replaces it.
    store->setText(keys::user_img_name.name, "see https://pictures.example/a.png");
    openFirstProfile();
    ASSERT_TRUE(tap(avatarButton("usr3.png")));
    EXPECT_EQ(text(keys::user_img_name), "usr3.png");
}

TEST_F(ProfilePage, BackEndsTheGameBeforeTheFirstProfileAndKeepsChoicesAfterIt) {
    openFirstProfile();
    ASSERT_TRUE(tap(avatarButton("usr5.png")));
    ASSERT_TRUE(tap(driver.findByText("BACK")));
    // Before a first profile is complete there is no menu to return to, so BACK ends the game. The
    // avatar was stored at the tap and therefore survives.
    EXPECT_TRUE(stage.hasEnded());
    EXPECT_EQ(text(keys::user_img_name), "usr5.png");
}

TEST_F(ProfilePage, BackAfterACompletedProfileKeepsTheOldName) {
    store->setText(keys::GET_USERNAME.name, "Ann");
    showMainMenu();
    // The page is built straight on the menu scene, without going through the settings page, and
    // then has to be made visible by hand.
    menu()->renderUserProfileLayout(menu()->visibleSize, menu()->visibleOrigin);
    menu()->profileLayout->setVisible(true);
    EXPECT_EQ(profileNameField()->text(), "Ann");
    typeName("Bob");
    ASSERT_TRUE(tap(driver.findByText("BACK")));
    driver.advanceFrames(1);

    EXPECT_FALSE(stage.hasEnded());
    // Bob was typed but GO never pressed, so both the store and the user panel keep Ann.
    EXPECT_EQ(text(keys::GET_USERNAME), "Ann");
    EXPECT_EQ(userPanelName(), "Ann");
    // Exactly one main view: coming back must not stack a second one on the first.
    EXPECT_EQ(sceneChildrenTagged(InitialScene::kTagMainView), 1u);
    EXPECT_TRUE(menu()->mainViewLayout->isVisibleInTree());
}

TEST_F(ProfilePage, BuildingThePageAgainReplacesThePageItsBackgroundAndItsPicker) {
    runMenu();
    ASSERT_TRUE(tap(driver.findByText("Guest Login")));
    engine::ui::Layout* first = menu()->profileLayout.get();
    // The login button's handler runs again and the page is then built once more directly, all
    // before a frame passes, so leftovers of the earlier builds would show in the counts below.
    menu()->guestBtnClick(nullptr, engine::TouchPhase::Ended);
    menu()->renderUserProfileLayout(menu()->visibleSize, menu()->visibleOrigin);
    driver.advanceFrames(1);

    EXPECT_NE(menu()->profileLayout.get(), first);
    EXPECT_EQ(sceneChildrenTagged(menu::CountryPicker::kTag), 1u);
    EXPECT_EQ(sceneChildrenShowing("background.png"), 1u);
    size_t pages = 0;
    // A page is recognised by its child tagged kTagName, and hidden pages count too.
    for (engine::Node* child : menu()->children()) {
        if (child->childByTag(menu::ProfilePage::kTagName)) ++pages;
    }
    EXPECT_EQ(pages, 1u);
}

TEST_F(ProfilePage, WhatGoStoresIsWhatTheEditorShowsWhenReopenedFromTheSettings) {
    openFirstProfile();
    typeName("Ann Lee");
    ASSERT_TRUE(tap(avatarButton("usr7.png")));
    ASSERT_TRUE(tap(profileCountryButton()));
    engine::Node* firstRow = menu()->countryPanel()->countryListView()->itemAt(0);
    ASSERT_NE(firstRow, nullptr);
    // Rows count from 0 but button tags and flag files from 1: row 0 holds the button tagged 1,
    // which stores 1.png, Afghanistan.
    ASSERT_TRUE(tap(firstRow->childByTag<engine::ui::Button>(1)));
    ASSERT_TRUE(tap(profileGoButton()));
    driver.advanceFrames(1);
    EXPECT_EQ(text(keys::GET_USERNAME), "Ann Lee");
    EXPECT_EQ(text(keys::user_img_name), "usr7.png");
    EXPECT_EQ(text(keys::playercountry), "1.png");

    ASSERT_TRUE(tap(menu()->settingButton.get()));
    ASSERT_NE(menu()->settingsPage(), nullptr);
    ASSERT_TRUE(tap(
        menu()->settingsPage()->page()->childByTag<engine::ui::Button>(menu::SettingsPage::kTagProfileRow)));
    driver.advanceFrames(1);
    ASSERT_NE(profilePage(), nullptr);
    EXPECT_TRUE(profilePage()->isVisibleInTree());
    EXPECT_EQ(profileNameField()->text(), "Ann Lee");
    EXPECT_EQ(profileAvatar()->describePicture(), "usr7.png");
    EXPECT_EQ(profileCountryButton()->titleText(), "Afghanistan");
    EXPECT_EQ(profileCountryFlag()->displayFrameName(), "1.png");
    // The settings page's dimming layer left with it; nothing dims the editor.
    for (engine::Node* child : menu()->children())
        EXPECT_EQ(dynamic_cast<engine::LayerColor*>(child), nullptr) << child->kind();
}

TEST_F(ProfilePage, ALocalPlayersPageRisesOnceForTheKeyboardAndComesDownAfter) {
    showMainMenu();
    menu()->renderSelectTwoPlayersLayout(menu()->visibleSize, menu()->visibleOrigin);
    engine::Node* page = menu()->childByTag(menu::LocalPlayersPage::kTagTwoPlayers);
    ASSERT_NE(page, nullptr);
    const float height = menu()->visibleSize.height;
    // Height 1 is neither of the two heights the page moves to, so any move shows.
    page->setPosition(page->position().x, 1);

    // A tap on one of the page's name fields attaches it to the keyboard.
    ASSERT_TRUE(tap(menu()->localPlayersPage()->nameField(0)));
    EXPECT_TRUE(menu()->keyboardShown);
    EXPECT_FLOAT_EQ(page->position().y, 0.15f * height);

    // The keyboard is already up, so putting the page back to 1 reveals whether a second Attach or
    // an Insert would lift it again.
    page->setPosition(page->position().x, 1);
    menu()->userNameEdit(menu()->localPlayersPage()->nameField(1), TextFieldEvent::Attach);
    EXPECT_FLOAT_EQ(page->position().y, 1);
    menu()->userNameEdit(menu()->localPlayersPage()->nameField(1), TextFieldEvent::Insert);
    EXPECT_FLOAT_EQ(page->position().y, 1);

    driver.pressEnter();
    EXPECT_FALSE(menu()->keyboardShown);
    EXPECT_FLOAT_EQ(page->position().y, 0.07f * height);
    // A Detach that arrives after Enter has closed the keyboard leaves the page where it came
    // down.
    menu()->userNameEdit(menu()->localPlayersPage()->nameField(1), TextFieldEvent::Detach);
    EXPECT_FLOAT_EQ(page->position().y, 0.07f * height);
}

TEST(ProfileSplit, PiecesFollowLineReading) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // As with std::getline, a delimiter at the end adds no empty piece, while one at the start or
    // two in a row do: "12." gives one piece, ".png" gives two. Empty text gives none.
    for (const Case& c : {Case{"12.png", {"12", "png"}}, Case{"", {}}, Case{"12.", {"12"}},
                          Case{".png", {"", "png"}}, Case{"a..b", {"a", "", "b"}}, Case{"12", {"12"}}}) {
        EXPECT_EQ(InitialScene::split(c.text, '.'), c.pieces) << c.text;
    }
    std::vector<std::string> list{"first"};
    // The overload with a list appends to it and keeps what was there.
    InitialScene::split("1-2", '-', list);
    EXPECT_EQ(list, (std::vector<std::string>{"first", "1", "2"}));
}

}  // namespace
