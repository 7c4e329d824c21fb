// What entering the menu and tapping a mode cost in disk syncs: each is a wait on the disk in the middle
// of a frame, so handlers that write many keys write them in one commit.

#include <gtest/gtest.h>

#include "app/SettingsCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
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

TEST_F(DiskSyncs, TheProfilesGoTakesOne) {
    countFromHere();
    openFirstProfile();
    typeName("Ann Lee");
    const long syncs = syncsOf("profile GO", [&] { ASSERT_TRUE(tap(menu()->goButton.get())); });
    EXPECT_EQ(text(app::keys::GET_USERNAME), "Ann Lee");
    EXPECT_TRUE(flag(app::keys::isLogin));
    EXPECT_LE(syncs, 1);
}

// Two local players: their colours and names are handed over, and the match consumes its flag.
TEST_F(DiskSyncs, HandingALocalMatchOverTakesOne) {
    countFromHere();
    showMainMenu();
    ASSERT_TRUE(tap(menu()->localButton.get()));
    auto* page = menu()->childByTag<engine::ui::Layout>(InitialScene::kTagTwoPlayers);
    ASSERT_NE(page, nullptr);
    engine::Node* play = page->childByTag(InitialScene::kTagLocalPlay);
    const long syncs = syncsOf("match hand-over", [&] {
        ASSERT_TRUE(tap(play));
        driver.advanceFrames(2);
    });
    EXPECT_EQ(menu(), nullptr) << "the match runs";
    EXPECT_FALSE(text(app::keys::TWO_PLAYER_SEQUENCE).empty());
    EXPECT_FALSE(text(app::keys::TWOP_USERNAMESEQUENCE).empty());
    EXPECT_LE(syncs, 1);
}

}  // namespace
