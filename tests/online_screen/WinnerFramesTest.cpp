// Both winner panels drawn offscreen over the match's background and kept as artifacts: the verdict, the
// reason, every row and both buttons must be drawn where they stand, and nothing of it off the screen.

#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "online/MatchTopBar.h"
#include "tests/online_screen/support/FrameCapture.h"
#include "tests/online_screen/support/PixelChange.h"
#include "tests/online_screen/support/WinnerFixture.h"
#include "tests/support/TextContrast.h"

namespace {

// The frame's pixels under NODE's world box, rows from the top, for a screen VISIBLE_WIDTH points wide.
PixelBox pixelsOf(const engine::Node* node, float visibleWidth) {
    const engine::Rect box = node->worldBoundingBox();
    const float perPoint = static_cast<float>(FrameCapture::kWidth) / visibleWidth;
    return {static_cast<int>(box.minX() * perPoint),
            FrameCapture::kHeight - static_cast<int>(box.maxY() * perPoint),
            static_cast<int>(box.maxX() * perPoint),
            FrameCapture::kHeight - static_cast<int>(box.minY() * perPoint)};
}

class WinnerFrames : public WinnerFixture {
  protected:
    WinnerFrames() {
        MatchTopBar::renderTopLayout(layer, visibleSize, visibleOrigin, [] {})->setPot(4000);
    }

    // BARE_FILE is this test's own: the tests run at once, and a frame read back while another test
    // rewrites the same file is torn.
    void expectDrawn(bool playerWon, const char* bareFile, const char* file) {
        ASSERT_TRUE(frames.ready()) << frames.error();
        advance(0.1);
        const auto bare = engine::Image::fromFile(frames.shoot(stage, bareFile));
        WinnerPanel* panel = show(playerWon);
        const auto shot = engine::Image::fromFile(frames.shoot(stage, file));
        ASSERT_TRUE(bare && shot);
        const float width = visibleSize.width;
        EXPECT_GT(changedShare(*shot, *bare, panel->titleLabel(), width), 0.05);
        EXPECT_GT(changedShare(*shot, *bare, panel->reasonLabel(), width), 0.05);
        EXPECT_GT(changedShare(*shot, *bare, panel->backButton(), width), 0.3);
        EXPECT_GT(changedShare(*shot, *bare, panel->shareButton(), width), 0.3);
        for (engine::Node* row : panel->rowList()->items())
            for (engine::Node* child : row->children()) {
                // A clipping node has no box of its own; its picture has.
                engine::Node* drawn = child->children().empty() ? child : child->children().front();
                EXPECT_GT(changedShare(*shot, *bare, drawn, width), 0.05) << drawn->kind();
            }
        // Back and Share lie wholly on the screen once the panel has moved in, and no row reaches them.
        for (engine::Node* button : {static_cast<engine::Node*>(panel->backButton()),
                                     static_cast<engine::Node*>(panel->shareButton())}) {
            const engine::Rect box = button->worldBoundingBox();
            EXPECT_GE(box.minX(), visibleOrigin.x);
            EXPECT_LE(box.maxX(), visibleOrigin.x + visibleSize.width);
            EXPECT_GE(box.minY(), visibleOrigin.y);
            EXPECT_LE(box.maxY(), visibleOrigin.y + visibleSize.height);
            for (engine::Node* row : panel->rowList()->items())
                for (engine::Node* child : row->children()) {
                    engine::Node* drawn = child->children().empty() ? child : child->children().front();
                    const engine::Rect r = drawn->worldBoundingBox();
                    const bool apart = r.maxX() <= box.minX() || box.maxX() <= r.minX() ||
                                       r.maxY() <= box.minY() || box.maxY() <= r.minY();
                    EXPECT_TRUE(apart) << drawn->kind() << " over a button";
                }
        }
        // Every name reads at least as large as the reason line above the rows, and every row lies on the
        // board, clear of its star and banner.
        const float reasonHeight = panel->reasonLabel()->worldBoundingBox().size.height;
        engine::Rect board;
        std::vector<engine::Node*> decorations;
        for (engine::Node* child : panel->children()) {
            const std::string picture = child->describePicture();
            if (picture == "winner-borad-plain.png") board = child->worldBoundingBox();
            if (picture == "winnerStar.png" || picture == "Congratulation.png") decorations.push_back(child);
        }
        ASSERT_EQ(decorations.size(), 2u);
        for (engine::Node* row : panel->rowList()->items()) {
            const engine::Rect r = row->worldBoundingBox();
            EXPECT_TRUE(r.minX() >= board.minX() && r.maxX() <= board.maxX() && r.minY() >= board.minY() &&
                        r.maxY() <= board.maxY());
            for (engine::Node* decoration : decorations) {
                const engine::Rect d = decoration->worldBoundingBox();
                EXPECT_TRUE(r.maxY() <= d.minY() || d.maxY() <= r.minY()) << decoration->describePicture();
            }
            for (engine::Node* child : row->children()) {
                if (auto* name = dynamic_cast<engine::Label*>(child)) {
                    EXPECT_GE(name->worldBoundingBox().size.height, reasonHeight) << name->string();
                }
            }
        }
        // The reason line reads on the turning rays behind it, whichever of them pass.
        for (const double turn : {0.0, 4.5, 9.0}) {
            advance(turn);
            const auto frame = engine::Image::fromFile(frames.shoot(stage, file));
            ASSERT_TRUE(frame);
            const TextReading reading =
                readText(*frame, pixelsOf(panel->reasonLabel(), width), {255, 255, 255, 255});
            EXPECT_GE(reading.fillShare, 0.04) << panel->reasonLabel()->string();
            EXPECT_GE(reading.contrast, 4.5) << panel->reasonLabel()->string() << " after " << turn << " s";
        }
        // The texts lie on the screen and apart from the rows.
        for (engine::Label* label : {panel->titleLabel(), panel->reasonLabel()}) {
            const engine::Rect box = label->worldBoundingBox();
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), visibleSize.width);
            for (engine::Node* row : panel->rowList()->items()) {
                const engine::Rect r = row->worldBoundingBox();
                EXPECT_TRUE(r.maxY() <= box.minY() || box.maxY() <= r.minY()) << label->string();
            }
        }
    }
    FrameCapture frames;
};

TEST_F(WinnerFrames, TheWinnersPanel) {
    expectDrawn(true, "winner-none-before-won.png", "winner-panel-won.png");
}

TEST_F(WinnerFrames, TheLosersPanel) {
    expectDrawn(false, "winner-none-before-lost.png", "winner-panel-lost.png");
}

}  // namespace
