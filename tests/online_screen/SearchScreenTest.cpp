// The opponent search screen against the real stand-in server: its frames slide in from both sides, the
// player's own web picture shows only once its frame has arrived, and the screen is kept as an artifact.

#include "engine/ui/Button.h"
#include "tests/online/StandInFixture.h"
#include "tests/online_screen/support/FrameCapture.h"

namespace {

constexpr const char* kOwnWebPicture = "https://127.0.0.1:9/own.png";

class SearchScreen : public StandInMatchTest {
  protected:
    engine::Node* piece(int side, int tag) const {
        engine::ui::Layout* frame = scene() ? scene()->searchFrame(side) : nullptr;
        return frame ? frame->childByTag(tag) : nullptr;
    }
    // The three pieces of a frame: its golden frame (tagged with the side), the picture and the name.
    std::vector<engine::Node*> pieces(int side) const {
        return {piece(side, side), piece(side, gamePlayScene::kFramePictureTag),
                piece(side, gamePlayScene::kFrameNameTag)};
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
    }
    static float worldX(const engine::Node* node) {
        return node->parent()->convertToWorldSpace(node->position()).x;
    }
};

TEST_F(SearchScreen, TheFramesSlideInFromBothSidesAndTheOwnWebPictureWaitsForItsFrame) {
    handOverPublic("Asha");
    settings.setValueForKey(app::keys::user_img_name, kOwnWebPicture);
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(match->searchFrame(0), nullptr);
    ASSERT_NE(match->searchFrame(1), nullptr);
    const float w = stage.visibleSize().width;
    const float left = stage.visibleOrigin().x;
    const engine::Node* ownRemote = piece(0, gamePlayScene::kRemotePictureTag);
    ASSERT_NE(ownRemote, nullptr);

    // At the start the own pieces stand at the screen's left edge, the opponent's far to the right.
    for (engine::Node* node : pieces(0)) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(worldX(node), left, 0.5f) << node->kind();
    }
    for (engine::Node* node : pieces(1)) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(worldX(node), w * 0.9f, 0.5f) << node->kind();
    }
    EXPECT_FALSE(ownRemote->isVisible());

    // Half-way they are on their way and the web picture still waits.
    stage.advance(gamePlayScene::kFrameSlideSeconds / 2);
    EXPECT_GT(worldX(piece(0, gamePlayScene::kFramePictureTag)), left + 1);
    EXPECT_LT(worldX(piece(0, gamePlayScene::kFramePictureTag)), w * 0.26f - 1);
    EXPECT_LT(worldX(piece(1, gamePlayScene::kFramePictureTag)), w * 0.9f - 1);
    EXPECT_GT(worldX(piece(1, gamePlayScene::kFramePictureTag)), w * 0.75f + 1);
    EXPECT_FALSE(ownRemote->isVisible());

    // After 0.3 s every piece is in place: the own frame at a fifth of its width past the frame's place,
    // its name 100 below the picture, the opponent's name 95 below; the web picture over its sprite.
    stage.advance(gamePlayScene::kFrameSlideSeconds / 2);
    for (engine::Node* node : pieces(0)) EXPECT_NEAR(worldX(node), w * 0.26f, 0.5f) << node->kind();
    for (engine::Node* node : pieces(1)) EXPECT_NEAR(worldX(node), w * 0.75f, 0.5f) << node->kind();
    const engine::Node* ownPicture = piece(0, gamePlayScene::kFramePictureTag);
    EXPECT_FLOAT_EQ(ownPicture->position().y - piece(0, gamePlayScene::kFrameNameTag)->position().y, 100);
    EXPECT_FLOAT_EQ(piece(1, gamePlayScene::kFramePictureTag)->position().y -
                        piece(1, gamePlayScene::kFrameNameTag)->position().y,
                    95);
    EXPECT_TRUE(ownRemote->isVisible());
    EXPECT_EQ(ownRemote->position(), ownPicture->position());
}

TEST_F(SearchScreen, TheSearchScreenIsDrawnWithNothingOffTheScreen) {
    FrameCapture frames;
    ASSERT_TRUE(frames.ready()) << frames.error();
    handOverPublic("Ashwathamaa");
    gamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    stage.advance(gamePlayScene::kFrameSlideSeconds + 0.05);
    ASSERT_NE(match->childByTag(gamePlayScene::kSearchLayerTag), nullptr);
    EXPECT_FALSE(frames.shoot(stage, "search-screen.png").empty());

    // Every piece of both frames, the middle coin and the searching board lie on the screen, and the two
    // frames' pieces keep apart.
    const engine::Size visible = stage.visibleSize();
    const engine::Vec2 origin = stage.visibleOrigin();
    std::vector<engine::Rect> sides[2];
    for (int side = 0; side < 2; ++side)
        for (engine::Node* node : pieces(side)) {
            const engine::Rect box = node->worldBoundingBox();
            EXPECT_GE(box.minX(), origin.x - 0.5f) << side << " " << node->kind();
            EXPECT_LE(box.maxX(), origin.x + visible.width + 0.5f) << side << " " << node->kind();
            EXPECT_GE(box.minY(), origin.y - 0.5f) << side << " " << node->kind();
            sides[side].push_back(box);
        }
    for (const engine::Rect& own : sides[0])
        for (const engine::Rect& other : sides[1]) EXPECT_FALSE(overlap(own, other));
    engine::Node* search = match->childByTag(gamePlayScene::kSearchLayerTag);
    const engine::Rect coin = search->childByTag(gamePlayScene::kMiddleCoinTag)->worldBoundingBox();
    EXPECT_GE(coin.minX(), sides[0][0].maxX() - 0.5f);
    EXPECT_LE(coin.maxX(), sides[1][0].minX() + 0.5f);
    engine::Node* words = text("Searching for player..");
    ASSERT_NE(words, nullptr);
    EXPECT_GE(words->worldBoundingBox().minX(), origin.x);
    EXPECT_LE(words->worldBoundingBox().maxX(), origin.x + visible.width);
}

}  // namespace
