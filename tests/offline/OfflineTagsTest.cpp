// The tags the offline match's nodes carry, written out by hand: the turn blink and the colour resets find
// a panel's background by its tag, the dialogs' handlers switch on theirs, and tests find them the same
// way, so a changed constant must show here and not pass through both sides.

#include <gtest/gtest.h>

#include "app/Utilities.h"
#include "offline/offlineGamePlayScene.h"

namespace {

TEST(OfflineTags, EveryTagHasItsOwnNumber) {
    const struct {
        const char* node;
        int code;
        int literal;
    } tags[] = {
        {"player panel background", offlineGamePlayScene::kPanelBackgroundTag, 231},
        {"back button", offlineGamePlayScene::kBackButtonTag, 2007},
        {"quit dialog YES", offlineGamePlayScene::kYesTag, 1},
        {"quit dialog NO", offlineGamePlayScene::kNoTag, 0},
        {"winner panel back", offlineGamePlayScene::kWinnerBackTag, 2000},
        {"winner panel replay", offlineGamePlayScene::kWinnerReplayTag, 2001},
        {"winner panel", offlineGamePlayScene::kWinnerPanelTag, 3016},
        {"human name label", offlineGamePlayScene::kHumanNameTag, 3},
        {"computer name label", offlineGamePlayScene::kComputerNameTag, 2},
        {"progress ring clipping node", Utilities::kProgressClipTag, 148},
    };
    for (const auto& tag : tags) EXPECT_EQ(tag.code, tag.literal) << tag.node;
}

}  // namespace
