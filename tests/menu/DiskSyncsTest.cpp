// What entering the menu and tapping a mode cost in disk syncs: each is a wait on the disk in the middle
// of a frame, so handlers that write many keys write them in one commit.

#include <gtest/gtest.h>

#include "app/SettingsCatalogue.h"
#include "tests/menu/support/MenuFixture.h"
#include "tests/support/SyncCounter.h"

namespace {

class DiskSyncs : public MenuFixture {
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

    SyncCounter counter;
};

TEST_F(DiskSyncs, EnteringTheMenuOnTheFirstRunTakesAtMostFour) {
    countFromHere();
    const long syncs = syncsOf("first menu entry", [&] { runMenu(); });
    EXPECT_TRUE(flag(app::keys::appInstalled));
    EXPECT_EQ(number(app::keys::availablechips), 25000);
    EXPECT_LE(syncs, 4);
}

TEST_F(DiskSyncs, EnteringTheMenuAgainTakesAtMostFour) {
    countFromHere();
    showMainMenu();
    const long syncs = syncsOf("menu entry", [&] { runMenu(); });
    EXPECT_EQ(text(app::keys::devicetoken), "token-0001");
    EXPECT_LE(syncs, 4);
}

TEST_F(DiskSyncs, AModeTapTakesAtMostTwo) {
    countFromHere();
    for (const int tag : {InitialScene::kTagComputer, InitialScene::kTagLocal, InitialScene::kTagOnline,
                          InitialScene::kTagFriend}) {
        SCOPED_TRACE(tag);
        showMainMenu();
        const long syncs = syncsOf("mode tap " + std::to_string(tag), [&] {
            ASSERT_TRUE(tapPath({InitialScene::kTagMainView, tag}));
        });
        EXPECT_LE(syncs, 2);
    }
    EXPECT_TRUE(flag(app::keys::hasprivatemultiplayer)) << "the last tap's mode is stored";
}

}  // namespace
