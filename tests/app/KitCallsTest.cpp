// The shared kit calls, through the desktop stand-ins and their journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KitCalls.h"
#include "engine/services/Journal.h"
#include "engine/services/SettingsStore.h"
#include "kits/DesktopKits.h"
#include "kits/Kits.h"
#include "tests/support/ScratchDir.h"

namespace {

// Calls the shared kit helpers with desktop kits installed and reads what they did from the
// journal, as an ordered list of entry names or as the arguments of single entries. The kits hold
// pointers to the journal and the store, and installing an empty set detaches them. Tests that
// need another state swap the installed kits in mid-test while keeping the same journal.
class KitCallsTest : public ::testing::Test {
  protected:
    KitCallsTest() { kits.install(); }
    // The kits are detached here, before the members they point to are destroyed.
    ~KitCallsTest() override { kits::Kits::install({}); }

    std::vector<std::string> whats() const {
        std::vector<std::string> list;
        for (const auto& entry : journal.entries()) list.push_back(entry.what);
        return list;
    }

    ScratchDir folder;
    engine::SettingsStore store{folder.path()};
    engine::Journal journal;
    // Declared last because it is given the addresses of the journal and the store; it is
    // therefore destroyed before them.
    kits::DesktopKits kits{&journal, &store};
};

TEST_F(KitCallsTest, AClickIsAnEventThenItsScreenThenADispatch) {
    // Index 5 is the 7000 room; the rooms go from 5000 straight to 7000, so the index is not
    // simply the stake in thousands less one.
    KitCalls::logClick(app::kitnames::kStakeRooms[5]);
    ASSERT_EQ(whats(), (std::vector<std::string>{"analytics.logEvent", "analytics.logScreen",
                                                 "analytics.dispatchHits"}));
    const auto& event = journal.entries()[0].args;
    // The four arguments are the event, its category, its label and its value, in that order.
    ASSERT_EQ(event.size(), 4u);
    EXPECT_EQ(std::get<std::string>(event[0]), "PLAY_IN_ROOM_7000");
    EXPECT_EQ(std::get<std::string>(event[1]), "Click");
    EXPECT_EQ(std::get<std::string>(event[2]), "");
    EXPECT_EQ(std::get<long long>(event[3]), 1);
    EXPECT_EQ(std::get<std::string>(journal.entries()[1].args.at(0)), "PLAY_IN_ROOM_7000");
}

TEST_F(KitCallsTest, AdsAreInitialisedOnceMoreWhenTheFirstTryFails) {
    EXPECT_TRUE(KitCalls::initialiseAds());
    EXPECT_EQ(journal.entriesFor("ads.init").size(), 1u);

    // The earlier successful start left one entry. Without clearing it, the two tries below would
    // be counted as three.
    journal.clear();
    store.setBool("desktop.ads.failFirstInit", true);
    kits::DesktopKits failing(&journal, &store);
    failing.install();
    // The first try fails and the second succeeds, so the call still reports true while the
    // journal holds two entries.
    EXPECT_TRUE(KitCalls::initialiseAds());
    EXPECT_EQ(journal.entriesFor("ads.init").size(), 2u);
}

// With no kits installed the calls must return without effect, and the ad start must report false.
TEST_F(KitCallsTest, WithoutInstalledKitsEveryCallIsSkipped) {
    kits::Kits::install({});
    EXPECT_FALSE(KitCalls::initialiseAds());
    KitCalls::initialiseAtLaunch();
    KitCalls::startTracker("UA-0");
    KitCalls::logClick(app::kitnames::kGuestLogin);
    KitCalls::removeBackgroundListeners();
    // The journal belongs to the fixture and is still there after the kits are detached, so an
    // entry from any of the calls above would be seen.
    EXPECT_TRUE(whats().empty()) << "no kit was reached while none was installed";

    kits.install();
    KitCalls::initialiseAtLaunch();
    KitCalls::removeBackgroundListeners();
    // The same launch and listener calls now reach the kits. The exact list also fixes their
    // order: four starts at launch, then the two listener removals.
    EXPECT_EQ(whats(), (std::vector<std::string>{"analytics.init", "share.init", "games.init", "social.init",
                                                 "ads.removeListener", "games.removeListener"}));
}

}  // namespace
