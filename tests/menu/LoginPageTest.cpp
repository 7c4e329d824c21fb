// The login page of a first start and its guest login.

#include <gtest/gtest.h>

#include <string>

#include "app/SettingsCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/LoginPage.h"
#include "tests/menu/support/PagesFixture.h"

namespace keys = app::keys;

namespace {

// Starts the menu scene on a test store, taps its buttons through the driver and reads the result
// from three places: the node tree, the journal of host calls and the stored settings. A test
// calls runMenu() first, because menu() and the text lookups need a running scene. One that counts
// journal entries clears the journal between the start and the tap.
class LoginPage : public PagesFixture {};

TEST_F(LoginPage, AFreshStartOffersOnlyTheGuestLogin) {
    runMenu();
    ASSERT_NE(menu()->loginPage(), nullptr);
    EXPECT_TRUE(menu()->loginPage()->view()->isVisibleInTree());
    EXPECT_NE(driver.findByText("Login"), nullptr);
    EXPECT_NE(driver.findByText("* Earn 25k coins with Guest Login"), nullptr);
    // The loop checks the text of each visible button but would also pass with none on screen, so
    // the count has to be exactly 1 as well.
    size_t buttons = 0;
    for (const engine::NodeRecord& record : driver.records()) {
        if (record.kind == "Button" && record.visible) {
            ++buttons;
            EXPECT_EQ(record.text, "Guest Login");
        }
    }
    EXPECT_EQ(buttons, 1u);
    EXPECT_EQ(menu()->childByTag(InitialScene::kTagMainView), nullptr);
}

TEST_F(LoginPage, GuestLoginIsCountedOnceAndOpensTheProfilePageStoringNothing) {
    runMenu();
    // Cleared after the start, so that the single event, screen and dispatch expected below can
    // only come from the tap.
    journal.clear();
    ASSERT_TRUE(tap(driver.findByText("Guest Login")));

    const auto events = journal.entriesFor("analytics.logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].args[0]), "GUEST LOGIN");
    EXPECT_EQ(std::get<std::string>(events[0].args[1]), "Click");
    EXPECT_EQ(std::get<std::string>(events[0].args[2]), "");
    EXPECT_EQ(std::get<long long>(events[0].args[3]), 1);
    const auto screens = journal.entriesFor("analytics.logScreen");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(std::get<std::string>(screens[0].args[0]), "GUEST LOGIN");
    EXPECT_EQ(journalled("analytics.dispatchHits"), 1u);

    ASSERT_NE(menu()->profileLayout.get(), nullptr);
    EXPECT_TRUE(menu()->profileLayout->isVisibleInTree());
    // The balance equals the 25k the login page promises, while both flags still read false:
    // opening the profile page does not yet complete the login.
    EXPECT_EQ(number(keys::availablechips), 25000);
    EXPECT_FALSE(flag(keys::isLogin));
    EXPECT_FALSE(flag(keys::isFirstLaunch));
}

TEST_F(LoginPage, TheMainMenuReplacesTheLoginPageSoItsButtonCannotBePressedAgain) {
    runMenu();
    ASSERT_TRUE(tap(driver.findByText("Guest Login")));
    typeName("Ann");
    ASSERT_TRUE(tap(profileGoButton()));
    driver.advanceFrames(1);

    EXPECT_EQ(menu()->loginPage(), nullptr);
    EXPECT_EQ(driver.findByText("Guest Login", false), nullptr);
    ASSERT_NE(menu()->mainViewLayout.get(), nullptr);
    EXPECT_TRUE(menu()->mainViewLayout->isVisibleInTree());
}

TEST_F(LoginPage, TheBackKeyOnTheLoginPageShowsTheLoginPageAgain) {
    runMenu();
    // Kept only to compare addresses. The back key must bring a new scene object, so the old one
    // is not used again after the key press.
    InitialScene* first = menu();
    driver.pressBack();
    driver.advanceFrames(2);
    ASSERT_NE(menu(), first);
    ASSERT_NE(menu()->loginPage(), nullptr);
    EXPECT_NE(driver.findByText("Guest Login"), nullptr);
}

}  // namespace
