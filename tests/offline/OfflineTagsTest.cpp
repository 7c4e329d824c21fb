// The tags of the offline match's nodes as its screens carry them: the turn blink and the colour resets
// find a panel's background by its tag, the dialogs' handlers switch on theirs, and tests find them the
// same way. Each number is looked up on the real screen and must find the node it belongs to there.

#include "OfflineSceneFixture.h"

#include "app/Utilities.h"
#include "engine/render/ProgressTimer.h"

namespace {

using ludo::rules::Board;
constexpr int Y = Board::kYardPosition;

class OfflineTags : public OfflineSceneTest {
  protected:
    // The first node tagged TAG below ROOT, depth first.
    static engine::Node* tagged(engine::Node* root, int tag) {
        if (!root) return nullptr;
        for (engine::Node* child : root->children()) {
            if (child->tag() == tag) return child;
            if (engine::Node* found = tagged(child, tag)) return found;
        }
        return nullptr;
    }
};

TEST_F(OfflineTags, TheDuelsTagsFindItsPanelsNamesBackButtonAndDialogs) {
    handOverComputer(2, "1-3", "Asha");
    seedRolls({6});
    offlineGamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    for (int player = 0; player < 2; ++player) {
        engine::Node* background = match->panelOf(player)->childByTag(231);
        ASSERT_NE(background, nullptr) << player;
        EXPECT_EQ(background->parent(), match->panelOf(player));
    }
    ASSERT_NE(tagged(match, 3), nullptr);
    EXPECT_EQ(tagged(match, 3)->describeText(), "Asha");
    ASSERT_NE(tagged(match, 2), nullptr);
    EXPECT_STREQ(tagged(match, 2)->kind(), "Label");
    EXPECT_EQ(tagged(match, 2007), match->backButton());

    ASSERT_TRUE(tap(match->backButton()));
    ASSERT_NE(match->quitDialog(), nullptr);
    EXPECT_EQ(match->quitDialog()->childByTag(1)->describeText(), "YES");
    EXPECT_EQ(match->quitDialog()->childByTag(0)->describeText(), "NO");
    ASSERT_TRUE(tap(match->quitDialog()->childByTag(0)));
    EXPECT_EQ(match->quitDialog(), nullptr);

    // The last token home ends the match; its winner panel carries its own numbers.
    ASSERT_TRUE(match->resumeFrom({{56, 56, 56, 50}, {10, Y, Y, Y}}));
    ASSERT_TRUE(tap(match->diceOf(0)));
    advance(4);
    ASSERT_NE(match->winnerPanel(), nullptr);
    EXPECT_EQ(tagged(match, 3016), match->winnerPanel());
    EXPECT_STREQ(match->winnerPanel()->childByTag(2000)->kind(), "Button");
    EXPECT_STREQ(match->winnerPanel()->childByTag(2001)->kind(), "Button");
    ASSERT_TRUE(tap(match->winnerPanel()->childByTag(2001)));
    EXPECT_EQ(match->winnerPanel(), nullptr) << "2001 is the replay";
}

TEST_F(OfflineTags, AProgressRingsClippingNodeCarriesItsNumber) {
    Utilities* builder = Utilities::create();
    ASSERT_NE(builder, nullptr);
    engine::Node* holder = engine::Node::create();
    holder->retain();
    engine::ProgressTimer* ring = builder->addProgressRadialInLayout("yellow.png", "yellow.png", false, 50,
                                                                     {10, 10}, {40, 40}, holder, 1);
    ASSERT_NE(ring, nullptr);
    engine::Node* clip = holder->childByTag(148);
    ASSERT_NE(clip, nullptr);
    EXPECT_STREQ(clip->kind(), "ClippingNode");
    EXPECT_EQ(ring->parent(), clip);
    holder->release();
    builder->release();
}

}  // namespace
