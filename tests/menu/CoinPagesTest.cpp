// The coin pages on the virtual clock with a set date: the daily bonus offer, the FREE COINS page with its
// two rewards through the kit stand-ins, and the spin wheel.

#include <gtest/gtest.h>

#include "engine/render/Label.h"

#include <functional>

#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/services/Journal.h"
#include "engine/services/Random.h"
#include "menu/ColourPage.h"
#include "menu/DailyBonusPage.h"
#include "menu/FreeCoinsPage.h"
#include "menu/MenuQuitDialog.h"
#include "menu/PlayerCountPage.h"
#include "menu/PrivateRoomPage.h"
#include "menu/RoomCodePage.h"
#include "menu/SpinWheelPage.h"
#include "offline/offlineGamePlayScene.h"
#include "tests/menu/support/EconomyFixture.h"
#include "tests/support/RunningScene.h"

namespace {

namespace keys = app::keys;
using engine::CalendarTime;

// The page accessors return null both when no menu is running and when the page is not open, so a
// test can ask for a page after the menu has been replaced.
class CoinPages : public EconomyFixture {
  protected:
    DailyBonusPage* offer() const { return menu() ? menu()->dailyBonusPage.get() : nullptr; }
    SpinWheelPage* wheel() const { return menu() ? menu()->spinWheelPage.get() : nullptr; }
    FreeCoinsPage* freeCoins() const { return menu() ? menu()->freeCoinsPage.get() : nullptr; }

    void setToday(int year, int month, int day, int dayOfYear) {
        // Days of the year count from 0, so 1 January is 0 and 15 June 2024 is 166. The weekday is
        // 0 and the hour 10 whatever the date.
        clock->set(CalendarTime{year, month, day, dayOfYear, 0, 10, 0, 0}, 0);
    }

    // The button of the free-coins panel titled TITLE, its close button aside.
    engine::Node* panelButton(const std::string& title) const {
        // The post button carries no title, so panelButton("") finds it. The tag check keeps the
        // close button from being taken for it.
        if (!freeCoins()) return nullptr;
        for (engine::Node* child : freeCoins()->panel()->children()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            if (button && button->tag() != FreeCoinsPage::kTagPanel && button->titleText() == title)
                return button;
        }
        return nullptr;
    }

    // A post on the FREE COINS page that the social kit reports as shared, then the page closed: the credit
    // is due a second later.
    void postAndClosePage() {
        // A failed ASSERT leaves only this helper, not the test that called it. The frames
        // advanced here are far shorter than the credit's second, so the credit is still pending
        // on return. The check for exactly one share entry means a caller that posts repeatedly
        // has to clear the journal between rounds.
        ASSERT_TRUE(tap(menu()->freeCoinButton.get()));
        ASSERT_TRUE(tap(panelButton("")));
        driver.advanceFrames(1);
        ASSERT_EQ(journal.entriesFor("social.shareDialog").size(), 1u);
        ASSERT_TRUE(tap(findTagged(freeCoins()->panel(), FreeCoinsPage::kTagPanel)));
        driver.advanceFrames(1);
        ASSERT_EQ(freeCoins(), nullptr);
    }

    bool offlineMatchRuns() const { return runningSceneOf<offlineGamePlayScene>(stage) != nullptr; }

    // Answers the sync that the credit started, and returns the score it sent.
    int syncedScore() {
        // Gives -1 if the login could not be answered. Otherwise frames run until a score has been
        // sent, which shows as a value of 0 or more.
        if (!answerLogin(kLoginReply)) return -1;
        frameUntil([&] { return sentScore() >= 0; });
        return sentScore();
    }
};

// --- daily bonus

struct GateCase {
    const char* name;
    int storedDay;
    int storedYear;
    CalendarTime today;
    bool opens;
};

TEST_F(CoinPages, TheDailyBonusOpensOnceOnEachNewCalendarDate) {
    // Both the day number and the year decide. Day 200 of 2023 is a larger number than today's 166
    // and still opens the offer, because the year differs; 2024 is a leap year, so its 31 December
    // is day 365.
    const GateCase cases[] = {
        {"same day", 166, 2024, {2024, 6, 15, 166, 6, 9, 0, 0}, false},
        {"the next day", 166, 2024, {2024, 6, 16, 167, 0, 9, 0, 0}, true},
        {"a year before, whatever the day", 200, 2023, {2024, 6, 15, 166, 6, 9, 0, 0}, true},
        {"the same day number a year later", 166, 2023, {2024, 6, 14, 166, 5, 9, 0, 0}, true},
        {"1 January after 31 December", 365, 2024, {2025, 1, 1, 0, 3, 0, 1, 0}, true},
        {"1 January again", 0, 2025, {2025, 1, 1, 0, 3, 23, 59, 0}, false},
    };
    for (const GateCase& c : cases) {
        clock->set(c.today, 0);
        store->setBool(keys::isSetDailyBonusData.name, true);
        store->setInt(keys::dailyBonustime.name, c.storedDay);
        store->setInt(keys::dailyBonusyear.name, c.storedYear);
        openMenu(25000, false);
        EXPECT_EQ(offer() != nullptr, c.opens) << c.name;
        // The date is stored as soon as the offer is shown, without the button being pressed. That
        // is what keeps the second start of the day quiet.
        EXPECT_EQ(number(keys::dailyBonustime), c.today.dayOfYear) << c.name;
        EXPECT_EQ(number(keys::dailyBonusyear), c.today.year) << c.name;
        // A second start that day shows nothing.
        runMenu();
        EXPECT_EQ(offer(), nullptr) << c.name;
    }
}

TEST_F(CoinPages, TheFirstRunOnFirstJanuaryOffersTheBonusOnceThatDay) {
    // 1 January has day number 0, so a stored 0 has to count as a real day: the second menu reads
    // it back and offers nothing.
    setToday(2025, 1, 1, 0);
    openMenu(25000, false);
    EXPECT_NE(offer(), nullptr);
    EXPECT_EQ(number(keys::dailyBonustime), 0);
    runMenu();
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(CoinPages, NoUsableConnectionShowsNoOfferAndUsesNoDay) {
    pagesHost.connectionFast = false;
    openMenu(25000, false);
    EXPECT_EQ(offer(), nullptr);
    // The stored day stays at 165 instead of moving to today, so a start without a usable
    // connection does not use up the day's offer.
    EXPECT_EQ(number(keys::dailyBonustime), 165);
}

TEST_F(CoinPages, GetItFliesTheCoinsCreditsTheBonusAfterASecondClosesAndSyncsTheNewBalance) {
    store->setBool(keys::isSetDailyBonusData.name, true);
    store->setInt(keys::bonusId.name, 2500);
    store->setInt(keys::dailyBonustime.name, 100);
    store->setInt(keys::dailyBonusyear.name, 2024);
    openMenu(25000, false);
    DailyBonusPage* page = offer();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisibleInTree());
    EXPECT_EQ(menu()->childByTag(DailyBonusPage::kTag), page);
    EXPECT_TRUE(driver.findByText("Daily Bonus"));
    EXPECT_TRUE(driver.findByText("2500"));
    EXPECT_EQ(page->balanceLabel()->string(), "25K");
    // The offer takes every touch: the menu's buttons under it are out of reach.
    EXPECT_FALSE(tap(menu()->computerButton.get()));

    // The press only starts the coins flying and disables the button, so a second press cannot
    // claim the bonus again. The balance is still 25000 here and becomes 25000 + 2500 = 27500 only
    // after the credit delay.
    ASSERT_TRUE(tap(page->getItButton()));
    driver.advanceFrames(2);
    EXPECT_EQ(page->flyingCoins().size(), 20u);
    EXPECT_FALSE(page->getItButton()->isTouchEnabled());
    EXPECT_EQ(number(keys::availablechips), 25000);
    driver.advance(DailyBonusPage::kCreditDelay);
    EXPECT_EQ(number(keys::availablechips), 27500);
    EXPECT_EQ(coinCounter(), "27.5K");
    EXPECT_NE(offer(), nullptr);
    // The page outlives the credit by its close delay. The extra 0.05 seconds carries the clock
    // past the deadline, so the check does not depend on which frame lands exactly on it.
    driver.advance(DailyBonusPage::kCloseDelay + 0.05);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(syncedScore(), 27500);
}

// --- free coins

TEST_F(CoinPages, RewardedVideosAddAThousandEachAndAPostTwoThousandASecondAfterItsShare) {
    // The balance runs 25000, 26000 after the first video, 28000 after the post and 29000 after
    // the second video. Each step builds on the one before, so a credit lost or doubled early on
    // shifts the later totals too.
    openMenu(25000);
    ASSERT_TRUE(tap(menu()->freeCoinButton.get()));
    FreeCoinsPage* page = freeCoins();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->panel()->isVisibleInTree());
    EXPECT_TRUE(driver.findByText("FREE COINS"));
    EXPECT_EQ(page->messageLabel()->string(), "");
    EXPECT_FALSE(menu()->computerButton->isTouchEnabled());

    ASSERT_TRUE(tap(panelButton("VIEW AD!")));
    EXPECT_EQ(journal.entriesFor("ads.show").back().args[0],
              engine::Journal::Arg(std::string("ludo-reward")));
    driver.advance(kits::DesktopAdsKit::kDisplaySeconds + 0.1);
    EXPECT_EQ(number(keys::availablechips), 26000);
    EXPECT_EQ(coinCounter(), "26000");
    EXPECT_EQ(syncedScore(), 26000);
    // The first sync has to be over before the post is made, so that its connection does not
    // overlap with the next credit's.
    ASSERT_TRUE(server.waitForClose(0));
    driver.advanceFrames(2);

    ASSERT_TRUE(tap(panelButton("")));
    driver.advanceFrames(2);
    // Two frames after the share the balance is unchanged; the 2000 arrive only when the further
    // second has passed.
    EXPECT_EQ(number(keys::availablechips), 26000);
    driver.advance(1.0);
    EXPECT_EQ(number(keys::availablechips), 28000);
    EXPECT_EQ(coinCounter(), "28K");
    EXPECT_EQ(journal.entriesFor("analytics.logEvent").back().args[0],
              engine::Journal::Arg(std::string("SHARE ON FB AND GET 2K")));

    // A reward that comes after the page has closed still counts in full.
    ASSERT_TRUE(tap(panelButton("VIEW AD!")));
    engine::Node* close = nullptr;
    for (engine::Node* child : page->panel()->children())
        if (child->tag() == FreeCoinsPage::kTagPanel) close = child;
    ASSERT_TRUE(tap(close));
    driver.advanceFrames(2);
    EXPECT_EQ(freeCoins(), nullptr);
    EXPECT_TRUE(menu()->computerButton->isTouchEnabled());
    driver.advance(kits::DesktopAdsKit::kDisplaySeconds + 0.1);
    EXPECT_EQ(number(keys::availablechips), 29000);
}

// The two buttons stand 200 apart with "OR" halfway, among the card's other words at z-order 2, touching
// neither button.
TEST_F(CoinPages, TheFreeCoinsOrStandsAHundredRightOfTheVideoButtonAndAHundredLeftOfThePost) {
    openMenu(25000);
    ASSERT_TRUE(tap(menu()->freeCoinButton.get()));
    ASSERT_NE(freeCoins(), nullptr);
    engine::Node* video = panelButton("VIEW AD!");
    engine::Node* post = panelButton("");
    engine::Node* separator = nullptr;
    for (engine::Node* child : freeCoins()->panel()->children())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->string() == "OR")
            separator = label;
    ASSERT_TRUE(video && post && separator);
    // Both distances are measured between positions, while the overlap checks below use bounding
    // boxes. The three nodes are children of the same panel, so their coordinates can be compared
    // directly.
    EXPECT_EQ(separator->position(), video->position() + engine::Vec2(100, 0));
    EXPECT_EQ(post->position(), separator->position() + engine::Vec2(100, 0));
    EXPECT_EQ(separator->localZOrder(), 2);
    const engine::Rect words = separator->boundingBox();
    EXPECT_LE(video->boundingBox().maxX(), words.minX());
    EXPECT_LE(words.maxX(), post->boundingBox().minX());
}

TEST_F(CoinPages, APostCreditIsStoredWhenTheMenuIsLeftWithinItsSecond) {
    // Each way out, taken with no time passing after the post.
    struct Leave {
        const char* name;
        std::function<void()> go;
        std::function<bool()> arrived;
    };
    // The route lambdas capture this by reference and it is set anew in each round, so "a
    // different menu" means different from the one that round began with.
    InitialScene* first = nullptr;
    const Leave routes[] = {
        {"a match against the computer",
         [&] {
             ASSERT_TRUE(tap(menu()->computerButton.get()));
             ASSERT_TRUE(tap(findTagged(menu(), menu::PlayerCountPage::kTagPlay)));
             ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay)));
         },
         [&] { return offlineMatchRuns(); }},
        {"a new menu from a room code page",
         [&] {
             ASSERT_TRUE(tap(menu()->friendButton.get()));
             ASSERT_TRUE(tap(findTagged(menu()->privateRoomPage.get(), PrivateRoomPage::kTagJoin)));
             ASSERT_TRUE(tap(menu()->roomCodePage->backButton()));
         },
         [&] { return menu() && menu() != first && coinCounter() == "27K"; }},
        {"a menu dropped without a word", [&] { runMenu(); }, [&] { return menu() && menu() != first; }},
    };
    // The ASSERTs inside a route return only from its lambda, so a route that breaks off halfway
    // is caught by the arrived() check after it.
    for (const Leave& route : routes) {
        SCOPED_TRACE(route.name);
        openMenu(25000);
        first = menu();
        postAndClosePage();
        route.go();
        // A single frame passes after leaving, much less than the credit's second. A balance of
        // 25000 + 2000 = 27000 can therefore only come from the menu storing the pending credit as
        // it goes, and the unsynced flag records that the new balance still has to be sent.
        driver.advanceFrames(1);
        EXPECT_TRUE(route.arrived());
        EXPECT_EQ(number(keys::availablechips), 27000);
        EXPECT_TRUE(flag(keys::balanceunsynced));
        // Stored once: the credit's own second, had the menu stayed, passes without a second one.
        driver.advance(1.5);
        EXPECT_EQ(number(keys::availablechips), 27000);
        // The next round's postAndClosePage() expects exactly one share entry, so this round's
        // entry has to go.
        journal.clear();
    }
}

TEST_F(CoinPages, TheNotEnoughCoinsViewClosesTheColourPageAndSaysSo) {
    // With 500 coins the colour page's play button leads to the FREE COINS page instead of a
    // match. The message label, empty when the page is opened from its own button, then carries
    // the reason.
    openMenu(500);
    ASSERT_TRUE(tap(menu()->onlineButton.get()));
    ASSERT_NE(colourLayout(), nullptr);
    ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay)));
    driver.advanceFrames(1);
    EXPECT_EQ(colourLayout(), nullptr);
    ASSERT_NE(freeCoins(), nullptr);
    EXPECT_EQ(freeCoins()->messageLabel()->string(), "Not enough coins to play!");
    EXPECT_TRUE(freeCoins()->panel()->isVisibleInTree());
}

// --- spin wheel

TEST(SpinWheelPrizes, EverySectorBoundaryGivesTheSectorBelowIt) {
    const int expected[SpinWheelPage::kSectors] = {5500, 3200, 5000, 2400, 4000, 4200, 2800, 2200, 4800,
                                                   1200, 4200, 1800, 2000, 1000, 5200, 1500, 3600, 3000};
    EXPECT_EQ(SpinWheelPage::prizeForAngle(0), 5500);
    // Each sector spans 20 degrees and includes its upper edge: angles 1 to 20 give 5500 and 21
    // already gives 3200. Angle 0 also gives 5500, while 360, reached with k = 17, belongs to the
    // last sector and gives 3000, so 0 and 360 are not interchangeable.
    for (int k = 0; k < SpinWheelPage::kSectors; ++k) {
        EXPECT_EQ(SpinWheelPage::prizeForAngle(20 * k + 1), expected[k]) << "angle " << 20 * k + 1;
        EXPECT_EQ(SpinWheelPage::prizeForAngle(20 * (k + 1)), expected[k]) << "angle " << 20 * (k + 1);
    }
    EXPECT_EQ(SpinWheelPage::prizeForAngle(359), 3000);
}

// A seed whose first turn of the wheel leaves it at ANGLE (the first draw is the turn).
unsigned seedForAngle(int angle) {
    // The search starts at 1 because 0 is the answer for "no such seed", which the caller checks
    // for. The draw has to use the same bounds as the wheel, or the seed found would lead to
    // another angle.
    for (unsigned seed = 1; seed < 200000; ++seed) {
        engine::Random draw(seed);
        if (draw.between(SpinWheelPage::kLeastTurn, SpinWheelPage::kMostTurn) % 360 == angle) return seed;
    }
    return 0;
}

// The parameter is the angle, in degrees, at which the wheel comes to rest.
class WheelAngles : public CoinPages, public ::testing::WithParamInterface<int> {};

TEST_P(WheelAngles, TheWheelStoresThePrizeUnderThePointerWhenItStopsAndOkFliesSyncsAndCloses) {
    {
        const int angle = GetParam();
        store->setBool(keys::isSetSpinWheelData.name, true);
        // The last spin is stored as day 10 of 2024, well before today's 166, so the wheel is free
        // to turn.
        store->setInt(keys::bonustime.name, 10);
        store->setInt(keys::bonusyear.name, 2024);
        store->setInt(keys::availablechips.name, 25000);
        openMenu(25000);
        const int prize = SpinWheelPage::prizeForAngle(angle);
        ASSERT_TRUE(tap(menu()->spinButton.get()));
        SpinWheelPage* page = wheel();
        ASSERT_NE(page, nullptr);
        const unsigned seed = seedForAngle(angle);
        ASSERT_NE(seed, 0u);
        // Seeded only after the page is open and right before the press, so that the turn is the
        // first number drawn. Any draw in between would use up the one the seed was chosen for.
        engine::Random::shared().seed(seed);
        ASSERT_TRUE(tap(page->spinButton()));
        EXPECT_TRUE(page->isSpinning());
        // The day is used up when the spin starts, not when it stops.
        EXPECT_EQ(number(keys::bonustime), 166);
        driver.advance(1.0);
        // Mid-spin: nothing is credited yet, and a second press or the close button does nothing.
        EXPECT_EQ(number(keys::availablechips), 25000);
        // The tap does land on the button, but the page ignores it while spinning. Although
        // today's date is already stored, the refusal alert does not appear either.
        ASSERT_TRUE(tap(page->spinButton()));
        EXPECT_EQ(page->alertButton(), nullptr);
        ASSERT_TRUE(tap(page->closeButton()));
        driver.advanceFrames(1);
        ASSERT_EQ(wheel(), page);
        driver.advance(SpinWheelPage::kSpinSeconds - 1.0 + 0.05);
        EXPECT_FALSE(page->isSpinning());
        EXPECT_EQ(page->accumulatedAngle(), angle);
        // The prize is in the stored balance at the moment the wheel stops, before the alert is
        // answered. The prize itself is kept as well, for the refusal message of a later spin that
        // day.
        EXPECT_EQ(number(keys::availablechips), 25000 + prize);
        EXPECT_EQ(number(keys::chipcount), prize);
        // The counters wait for the alert's button.
        EXPECT_EQ(coinCounter(), "25K");
        driver.advance(0.05);
        ASSERT_NE(page->alertButton(), nullptr);
        EXPECT_EQ(page->alertButton()->titleText(), "Get It!");
        EXPECT_EQ(page->alertMessage()->string(), SpinWheelPage::prizeMessage(prize));
        EXPECT_TRUE(driver.findByText("Congratulation"));

        ASSERT_TRUE(tap(page->alertButton()));
        driver.advanceFrames(2);
        EXPECT_EQ(page->flyingCoins().size(), 20u);
        // Only now do the counters catch up with the balance stored earlier. Angle 21, for
        // example, pays 3200, so both labels show 28200 in its short form.
        driver.advance(SpinWheelPage::kCounterDelay);
        EXPECT_EQ(coinCounter(), Utilities::suffixNumber(25000 + prize));
        EXPECT_EQ(page->balanceLabel()->string(), Utilities::suffixNumber(25000 + prize));
        driver.advance(SpinWheelPage::kCloseDelay + 0.05);
        EXPECT_EQ(wheel(), nullptr);
        EXPECT_EQ(syncedScore(), 25000 + prize);
    }
}

// 20 and 21 lie on either side of the first boundary and pay 5500 and 3200. 180 is the upper edge
// of the ninth sector and pays 4800; 359 falls in the last one and pays 3000.
INSTANTIATE_TEST_SUITE_P(SectorBoundaries, WheelAngles, ::testing::Values(20, 21, 180, 359));

TEST_F(CoinPages, ASecondSpinTheSameDayShowsTheComeBackTomorrowAlertWhoseButtonOnlyClosesTheWheel) {
    store->setBool(keys::isSetSpinWheelData.name, true);
    // The stored day equals today's, so the press is refused. The 4200 stored below stands for the
    // prize already won and is the amount the refusal message names.
    store->setInt(keys::bonustime.name, 166);
    store->setInt(keys::bonusyear.name, 2024);
    store->setInt(keys::chipcount.name, 4200);
    openMenu(25000);
    ASSERT_TRUE(tap(menu()->spinButton.get()));
    SpinWheelPage* page = wheel();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(tap(page->spinButton()));
    EXPECT_FALSE(page->isSpinning());
    ASSERT_NE(page->alertButton(), nullptr);
    EXPECT_EQ(page->alertButton()->titleText(), "Ok");
    EXPECT_EQ(page->alertMessage()->string(), SpinWheelPage::refusalMessage(4200));
    // The wheel's alert and the quit dialog are separate: the back key opens the dialog over it.
    stage.keyReleased(engine::kBackKeyCode);
    EXPECT_NE(menu()->childByTag(menu::MenuQuitDialog::kTag), nullptr);
    ASSERT_TRUE(
        tap(findTagged(menu()->childByTag(menu::MenuQuitDialog::kTag), menu::MenuQuitDialog::kTagNo)));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->childByTag(menu::MenuQuitDialog::kTag), nullptr);
    ASSERT_NE(page->alertButton(), nullptr);
    ASSERT_TRUE(tap(page->alertButton()));
    driver.advanceFrames(2);
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_EQ(number(keys::availablechips), 25000);
    // A refused spin changes no balance, so closing the alert has nothing to sync and no
    // connection is opened.
    EXPECT_EQ(server.connections(), 0u);
}

TEST_F(CoinPages, AWheelThatGoesMidSpinStillPaysItsPrize) {
    store->setBool(keys::isSetSpinWheelData.name, true);
    store->setInt(keys::bonustime.name, 10);
    store->setInt(keys::bonusyear.name, 2024);
    openMenu(25000);
    ASSERT_TRUE(tap(menu()->spinButton.get()));
    SpinWheelPage* page = wheel();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(tap(page->spinButton()));
    // The prize is settled as soon as the button is pressed, so it can be read here while the
    // wheel still turns. It is copied because the page is gone by the time the balance is checked.
    const int prize = page->prize();
    driver.advance(0.5);
    // The back key on a menu with a page open rebuilds nothing: the page goes with a new menu.
    runMenu();
    // Only about half a second of the spin has run, so the prize cannot come from the wheel
    // stopping; it is paid because the page goes away. The flag shows that the new balance has
    // still to reach the server.
    driver.advanceFrames(2);
    EXPECT_EQ(number(keys::availablechips), 25000 + prize);
    EXPECT_EQ(number(keys::chipcount), prize);
    EXPECT_TRUE(flag(keys::balanceunsynced));
}

}  // namespace
