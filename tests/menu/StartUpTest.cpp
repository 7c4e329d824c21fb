// The menu's start-up: first-run defaults, the seeds of the daily gates, the keys written on every
// start, the first screen, toasts, and what the menu leaves registered when it goes.

#include <gtest/gtest.h>

#include <string>

#include "app/SettingsCatalogue.h"
#include "engine/render/Label.h"
#include "kits/AdsListener.h"
#include "tests/menu/support/MenuFixture.h"
#include "tests/menu/support/RecordingAdsKit.h"

namespace keys = app::keys;

namespace {

class StartUp : public MenuFixture {};

// The three values stored before the start are inputs the menu must carry over: colour 3 comes
// back as playerboxtype and "Ann" as playername, while the picture name has to survive the
// defaults unchanged. The device, version and token values come from the fixture's host.
TEST_F(StartUp, FirstRunWritesTheDefaults) {
    store->setText(keys::user_img_name.name, "avatar7.png");
    store->setInt(keys::MULTIPLAYER_COLOR.name, 3);
    store->setText(keys::GET_USERNAME.name, "Ann");
    runMenu();

    EXPECT_EQ(number(keys::availablechips), 25000);
    // The key is streamed into the message because one failing expectation in the loop would not
    // say which flag was off.
    for (const char* on :
         {keys::sound.name, keys::vibration.name, keys::notification.name, keys::appInstalled.name,
          keys::isSetSpinWheelData.name, keys::isSetDailyBonusData.name}) {
        EXPECT_TRUE(flag(on)) << on;
    }
    EXPECT_EQ(number(keys::room_private_mode), 1);
    EXPECT_EQ(number(keys::bonusId), 1000);
    EXPECT_EQ(number(keys::playerboxtype), 3);
    EXPECT_EQ(text(keys::playername), "Ann");
    EXPECT_EQ(text(keys::user_img_name), "avatar7.png");
    EXPECT_EQ(text(keys::uniqueId), "device-0001");
    EXPECT_EQ(text(keys::accountid), "device-0001");
    EXPECT_EQ(text(keys::currentVersion), "1.0.0");
    EXPECT_EQ(text(keys::devicetoken), "token-0001");
}

// The fixture's clock stands on day 166 of 2024, so both gates must hold 165 with the same year.
TEST_F(StartUp, GatesAreSeededWithYesterday) {
    runMenu();
    EXPECT_EQ(number(keys::bonustime), 165);
    EXPECT_EQ(number(keys::bonusyear), 2024);
    EXPECT_EQ(number(keys::dailyBonustime), 165);
    EXPECT_EQ(number(keys::dailyBonusyear), 2024);
}

TEST_F(StartUp, OnTheFirstOfJanuaryTheSeedIsTheLastDayOfThePreviousYear) {
    // The fourth field is the day of the year counted from 0, so 1 January is 0 and subtracting
    // one would give -1. The seed must step back a year instead: 2024 is a leap year, whose last
    // day is 365 in this count.
    clock->set({2025, 1, 1, 0, 3, 9, 0, 0}, 1735722000);
    runMenu();
    EXPECT_EQ(number(keys::bonustime), 365);
    EXPECT_EQ(number(keys::bonusyear), 2024);
    EXPECT_EQ(number(keys::dailyBonustime), 365);
    EXPECT_EQ(number(keys::dailyBonusyear), 2024);
}

// Reopening the store reads the same folder again, so the values checked after the second start
// have been through the file. The clock moves to day 244, yet bonustime must stay 10: a gate
// seeded again would hold 243. VPID is the one key here that a start empties.
TEST_F(StartUp, ASecondStartRewritesTheStartKeysButNoFirstRunKey) {
    runMenu();
    store->setInt(keys::availablechips.name, 480);
    store->setBool(keys::sound.name, false);
    store->setInt(keys::bonustime.name, 10);
    store->setText(keys::VPID.name, "seat-7");
    reopenStore();
    host.deviceId = "device-0002";
    host.version = "1.0.1";
    host.pushToken = "token-0002";
    clock->set({2024, 9, 1, 244, 0, 8, 0, 0}, 1725177600);

    runMenu();
    EXPECT_EQ(number(keys::availablechips), 480);
    EXPECT_FALSE(flag(keys::sound));
    EXPECT_EQ(number(keys::bonustime), 10);
    EXPECT_EQ(text(keys::uniqueId), "device-0002");
    EXPECT_EQ(text(keys::accountid), "device-0002");
    EXPECT_EQ(text(keys::currentVersion), "1.0.1");
    EXPECT_EQ(text(keys::devicetoken), "token-0002");
    EXPECT_EQ(text(keys::VPID), "");
}

// Both keys are filled beforehand because a start normally overwrites them with the host's id; an
// empty answer must not wipe the account.
TEST_F(StartUp, AnEmptyDeviceIdLeavesTheStoredAccountAlone) {
    store->setText(keys::accountid.name, "device-0001");
    store->setText(keys::uniqueId.name, "device-0001");
    host.deviceId = "";
    runMenu();
    EXPECT_EQ(text(keys::accountid), "device-0001");
    EXPECT_EQ(text(keys::uniqueId), "device-0001");
}

TEST_F(StartUp, TheFirstScreenFollowsTheLoginAndProfileFlags) {
    struct Case {
        bool isLogin;
        bool isFirstLaunch;
        bool mainMenu;
    };
    // All four combinations run on one store, so each round writes both flags afresh. Only a
    // finished login together with a finished profile shows the main view.
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        store->setBool(keys::isLogin.name, c.isLogin);
        store->setBool(keys::isFirstLaunch.name, c.isFirstLaunch);
        runMenu();
        ASSERT_NE(menu(), nullptr);
        engine::Node* view = menu()->childByTag(InitialScene::kTagMainView);
        // The view may be missing or merely hidden; both count as not shown.
        EXPECT_EQ(view != nullptr && view->isVisibleInTree(), c.mainMenu) << c.isLogin << c.isFirstLaunch;
    }
}

TEST_F(StartUp, ASecondToastWithinASecondIsDropped) {
    runMenu();
    menu()->renderToastLayout("first");
    menu()->renderToastLayout("second");
    EXPECT_NE(driver.findByText("first"), nullptr);
    EXPECT_EQ(driver.findByText("second"), nullptr);

    // The wait is on the virtual clock and just over a second, enough for the first toast to go
    // and the next to be accepted.
    driver.advance(1.05);
    EXPECT_EQ(driver.findByText("first"), nullptr);
    menu()->renderToastLayout("third");
    EXPECT_NE(driver.findByText("third"), nullptr);
}

TEST_F(StartUp, TheScreenMayDimAgainAndAdsAreCachedWithTheMenuListening) {
    // Switched on first, so that the false read after the start can only come from the menu.
    device.setKeepScreenOn(true);
    runMenu();
    EXPECT_FALSE(device.keepsScreenOn());
    const auto cached = journal.entriesFor("ads.cache");
    // Stops the test here on a wrong count, since the lines below index the entries, in order.
    ASSERT_EQ(cached.size(), 3u);
    EXPECT_EQ(std::get<std::string>(cached[0].args[0]), "ludo-reward");
    EXPECT_EQ(std::get<std::string>(cached[1].args[0]), "ludo_menu_screen_banner");
    EXPECT_EQ(std::get<std::string>(cached[2].args[0]), "pawnloom_quit_banner");
    EXPECT_EQ(journalled("analytics.startSession"), 1u);
}

class Registrations : public MenuFixture {
  protected:
    Registrations() {
        // Replaces just the ads kit with the recording one; the other four stay the fixture's
        // desktop kits.
        kits::Kits::Set set{&ads, &kits.social(), &kits.gamesServices(), &kits.analytics(), &kits.share()};
        kits::Kits::install(set);
    }
    RecordingAdsKit ads;
};

TEST_F(Registrations, AMenuThatGoesLeavesTheNextMenusRegistrationInPlace) {
    runMenu();  // not logged in: the back key rebuilds the menu
    InitialScene* first = menu();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ads.held, static_cast<kits::AdsListener*>(first));

    // The old menu must clear the registration only if it is still its own, or it could wipe the
    // one its successor made.
    driver.pressBack();
    driver.advanceFrames(2);
    InitialScene* second = menu();
    ASSERT_NE(second, nullptr);
    // Proves the menu was really rebuilt; first serves only as an address here, as its menu may
    // already be gone.
    ASSERT_NE(second, first);
    EXPECT_EQ(ads.held, static_cast<kits::AdsListener*>(second));
}

TEST_F(Registrations, AMenuThatGoesLastClearsItsOwnRegistration) {
    runMenu();
    ASSERT_NE(ads.held, nullptr);
    // An empty scene brings no new menu to register, so the listener must end as null.
    stage.replaceScene(engine::Scene::create());
    driver.advanceFrames(2);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(ads.held, nullptr);
}

}  // namespace
