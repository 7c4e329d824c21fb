/*
 * Plays a seeded match until each of the four players has a token out, then draws the same moment
 * twice, with and without those tokens, and compares the two images inside each token's box. Stage
 * time does not advance between the captures, so hiding the tokens is the only change made to the
 * scene. The GL context has to exist before the renderer and stay alive through both frames.
 */
#include <cstdlib>
#include <filesystem>

#include "OfflineSceneFixture.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Image.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;

// Alpha is ignored and the limit is inclusive: at a tolerance of 20, channel values 100 and 120
// are near, 100 and 121 are not.
bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A four-player local match in progress, drawn offscreen the size of the desktop window and kept as an
// artifact. Every token on the track must be drawn where the scene placed it.
TEST_F(OfflineSceneTest, FourPlayerLocalMatchInProgressIsDrawnWithItsTokensOnTheTrack) {
    std::string error;
    engine::GlContext::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.surface = engine::GlContext::Surface::Offscreen;
    auto context = engine::GlContext::create(options, &error);
    ASSERT_NE(context, nullptr) << error;
    auto renderer = engine::GlesRenderer::create(&error);
    ASSERT_NE(renderer, nullptr) << error;

    handOverLocal(4, "", "Ana-Ben-Cai-Dee");
    // Seeded before the scene starts, so the rolls repeat from run to run.
    engine::Random::shared().seed(21);
    offlineGamePlayScene* match = start();
    ASSERT_NE(match, nullptr);
    // Play on until every player has a token on the track.
    auto everyoneOut = [&] {
        const auto out = match->_outOfHomePlayerCount();
        return std::all_of(out.begin(), out.end(), [](int count) { return count > 0; });
    };
    // A step taps the dice if it is ready, otherwise the highest-numbered touchable token,
    // otherwise just waits. The cap of 20000 steps of 0.1 s keeps a stuck match from looping
    // forever.
    for (int step = 0; step < 20000 && !everyoneOut(); ++step) {
        const int turn = match->currentTurn();
        if (diceReady(match, turn))
            tap(match->diceOf(turn));
        else if (const auto tokens = touchableTokens(match, turn); !tokens.empty())
            tap(match->tokenButton(turn, tokens.back()));
        advance(0.1);
    }
    ASSERT_TRUE(everyoneOut());
    advance(3);  // let the hops land

    const std::filesystem::path artifacts = std::filesystem::path(PAWNLOOM_ARTIFACTS_DIR) / "offline";
    std::filesystem::create_directories(artifacts);
    renderer->setCaptureFolder(artifacts.string());
    std::string written;
    // The path is stored only on success, and it is read right after endFrame, so a failed capture
    // shows up as an empty string.
    renderer->captureNextFrame("local-match-in-progress.png", [&](bool ok, const std::string& path) {
        if (ok) written = path;
    });
    const engine::Size visible = stage.visibleSize();
    renderer->beginFrame(kWidth, kHeight, engine::Rect(0, 0, visible.width, visible.height));
    stage.drawRunningScene(*renderer);
    renderer->endFrame();
    ASSERT_FALSE(written.empty());
    const auto shot = engine::Image::fromFile(written);
    ASSERT_TRUE(shot.has_value());

    // The same frame without the tokens on the track: each token's box must change where it was drawn.
    std::vector<engine::ui::Button*> onTrack;
    // Tokens in state 0 stay visible in both images and are not compared.
    for (int player = 0; player < 4; ++player)
        for (int token = 0; token < 4; ++token)
            if (match->_playerArr()[static_cast<std::size_t>(player)]
                    .tokens[static_cast<std::size_t>(token)]
                    .state != 0)
                onTrack.push_back(match->tokenButton(player, token));
    for (auto* button : onTrack) button->setVisible(false);
    std::string without;
    renderer->captureNextFrame("local-match-without-track-tokens.png", [&](bool ok, const std::string& path) {
        if (ok) without = path;
    });
    renderer->beginFrame(kWidth, kHeight, engine::Rect(0, 0, visible.width, visible.height));
    stage.drawRunningScene(*renderer);
    renderer->endFrame();
    for (auto* button : onTrack) button->setVisible(true);
    ASSERT_FALSE(without.empty());
    const auto bare = engine::Image::fromFile(without);
    ASSERT_TRUE(bare.has_value());

    // The scale comes from the width but serves both axes, so the visible area must have the same
    // proportions as the frame.
    const float pixelsPerPoint = static_cast<float>(kWidth) / visible.width;
    int checked = 0;
    for (auto* button : onTrack) {
        const engine::Rect box = button->worldBoundingBox();
        int changed = 0;
        int total = 0;
        for (int y = static_cast<int>(box.minY() * pixelsPerPoint);
             y < static_cast<int>(box.maxY() * pixelsPerPoint); ++y)
            for (int x = static_cast<int>(box.minX() * pixelsPerPoint);
                 x < static_cast<int>(box.maxX() * pixelsPerPoint); ++x) {
                ++total;
                // Stage y grows upwards while image rows count from the top, so y = 0 reads row
                // 799.
                if (!near(shot->pixel(x, kHeight - 1 - y), bare->pixel(x, kHeight - 1 - y), 20)) ++changed;
            }
        // More than a quarter of the box must differ: 1600 pixels need at least 401 changed. A box
        // with no pixels fails too, since 0 is not greater than 0.
        EXPECT_GT(changed * 4, total) << "token " << button->name() << " is not drawn where it stands";
        ++checked;
    }
    // One token per player is the minimum everyoneOut promised; this stops an empty list from
    // passing unnoticed.
    EXPECT_GE(checked, 4);
}

}  // namespace
