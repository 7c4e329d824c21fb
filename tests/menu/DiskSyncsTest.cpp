// What entering the menu and tapping a mode cost in disk syncs: each is a wait on the disk in the middle
// of a frame. Every write through the wrapper is durable when its call returns, so a handler pays one sync
// for each key it changes, and nothing for a key it writes with the value already stored. The start-up
// configuration's and the profile's own store writes (the device id, the seeds of the daily gates, the
// login flags) wait on no sync of their own: they reach the file with the next durable write.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/SettingsCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/LocalPlayersPage.h"
#include "tests/menu/support/PagesFixture.h"
#include "tests/support/SyncCounter.h"

namespace {

class DiskSyncs : public PagesFixture {
  protected:
    // The syncs ACTION costs, also recorded in the test's report under WHAT.
    long syncsOf(const std::string& what, const std::function<void()>& action) {
        counter.reset();
        action();
        const long syncs = counter.syncs();
        RecordProperty(what, std::to_string(syncs));
        return syncs;
    }
    // Counts the syncs of a store opened from now on.
    void countFromHere() { reopenStore(); }
    // Every catalogued key with its stored value, as text.
    std::map<std::string, std::string> storedValues() const {
        std::map<std::string, std::string> values;
        for (const app::SettingKey& key : app::keys::all) {
            if (!store->typeOf(key.name)) {
                values[key.name] = "(never stored)";
                continue;
            }
            switch (key.type) {
                case app::SettingType::Bool:
                    values[key.name] = flag(key) ? "true" : "false";
                    break;
                case app::SettingType::Int:
                    values[key.name] = std::to_string(number(key));
                    break;
                case app::SettingType::Text:
                    values[key.name] = text(key);
                    break;
            }
        }
        return values;
    }
    // How many keys ACTION changes, and the syncs it costs (recorded under WHAT).
    std::pair<long, long> changesAndSyncsOf(const std::string& what, const std::function<void()>& action) {
        const auto before = storedValues();
        const long syncs = syncsOf(what, action);
        const auto after = storedValues();
        long changed = 0;
        for (const auto& [key, value] : after) changed += before.at(key) != value ? 1 : 0;
        return {changed, syncs};
    }

    SyncCounter counter;
};

const std::set<std::string> kDeferredAtStart = {
    "uniqueId",       "accountid",      "isSetSpinWheelData",
    "bonustime",      "bonusyear",      "isSetDailyBonusData",
    "dailyBonustime", "dailyBonusyear", "bonusId",
};

// The first run writes every first value once: one sync for each written through the wrapper (a rollback
// journal took four), none for the device id and the seeds, which are in the file all the same as soon
// as the menu stands.
TEST_F(DiskSyncs, EnteringTheMenuOnTheFirstRunSyncsOnlyTheWrappersWrites) {
    countFromHere();
    const auto before = storedValues();
    const long syncs = syncsOf("first menu entry", [&] { runMenu(); });
    const auto after = storedValues();
    long changedThroughWrapper = 0;
    std::set<std::string> changedDirectly;
    for (const auto& [key, value] : after) {
        if (before.at(key) == value) continue;
        if (kDeferredAtStart.count(key)) {
            changedDirectly.insert(key);
        } else {
            ++changedThroughWrapper;
        }
    }
    EXPECT_TRUE(flag(app::keys::appInstalled));
    EXPECT_EQ(number(app::keys::availablechips), 25000);
    EXPECT_EQ(changedDirectly, kDeferredAtStart);
    EXPECT_GT(changedThroughWrapper, 10);
    EXPECT_LE(syncs, changedThroughWrapper + 2)
        << "two more: one commit for all the deferred keys, and the write-ahead log's first also creates it";

    // Nothing flushed or closed: what another process would read from the file now.
    engine::SettingsStore file(dataFolder());
    for (const std::string& key : kDeferredAtStart) {
        SCOPED_TRACE(key);
        EXPECT_EQ(file.typeOf(key), store->typeOf(key));
        EXPECT_EQ(file.getInt(key), store->getInt(key));
        EXPECT_EQ(file.getText(key), store->getText(key));
    }
}

TEST_F(DiskSyncs, EnteringTheMenuAgainTakesAtMostFour) {
    countFromHere();
    showMainMenu();
    const long syncs = syncsOf("menu entry", [&] { runMenu(); });
    EXPECT_EQ(text(app::keys::devicetoken), "token-0001");
    EXPECT_LE(syncs, 4);
}

TEST_F(DiskSyncs, AModeTapCostsOneSyncForEachKeyItChanges) {
    countFromHere();
    for (const int tag : {InitialScene::kTagComputer, InitialScene::kTagLocal, InitialScene::kTagOnline,
                          InitialScene::kTagFriend}) {
        SCOPED_TRACE(tag);
        showMainMenu();
        const auto [changed, syncs] = changesAndSyncsOf("mode tap " + std::to_string(tag), [&] {
            ASSERT_TRUE(tapPath({InitialScene::kTagMainView, tag}));
        });
        EXPECT_EQ(syncs, changed);
    }
    EXPECT_TRUE(flag(app::keys::hasprivatemultiplayer)) << "the last tap's mode is stored";
}

// The name is durable at once; the two flags go with the next durable write, or when the game closes
// right after.
TEST_F(DiskSyncs, TheProfilesGoSyncsTheNameAndKeepsItsFlagsForTheNextCommit) {
    countFromHere();
    openFirstProfile();
    typeName("Ann Lee");
    const auto [changed, syncs] =
        changesAndSyncsOf("profile GO", [&] { ASSERT_TRUE(tap(profileGoButton())); });
    EXPECT_EQ(text(app::keys::GET_USERNAME), "Ann Lee");
    EXPECT_TRUE(flag(app::keys::isLogin));
    EXPECT_TRUE(flag(app::keys::isFirstLaunch));
    EXPECT_EQ(syncs, changed - 1) << "one a key, but for the profile flag (the login flag was set already)";
    driver.advanceFrames(2);
    reopenStore();
    EXPECT_EQ(text(app::keys::GET_USERNAME), "Ann Lee");
    EXPECT_TRUE(flag(app::keys::isLogin));
    EXPECT_TRUE(flag(app::keys::isFirstLaunch));
}

// Two local players: their colours and names are handed over, and the match consumes its flag.
TEST_F(DiskSyncs, HandingALocalMatchOverCostsOneSyncForEachKeyItChanges) {
    countFromHere();
    showMainMenu();
    ASSERT_TRUE(tap(menu()->localButton.get()));
    auto* page = menu()->childByTag<engine::ui::Layout>(menu::LocalPlayersPage::kTagTwoPlayers);
    ASSERT_NE(page, nullptr);
    engine::Node* play = page->childByTag(menu::LocalPlayersPage::kTagPlay);
    const auto [changed, syncs] = changesAndSyncsOf("match hand-over", [&] {
        ASSERT_TRUE(tap(play));
        driver.advanceFrames(2);
    });
    EXPECT_EQ(menu(), nullptr) << "the match runs";
    EXPECT_FALSE(text(app::keys::TWO_PLAYER_SEQUENCE).empty());
    EXPECT_FALSE(text(app::keys::TWOP_USERNAMESEQUENCE).empty());
    EXPECT_EQ(syncs, changed);
}

}  // namespace
