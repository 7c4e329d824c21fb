// The alert and the quit dialog drawn offscreen over the match's background and top bar, kept as
// artifacts: their boards, titles and buttons must be drawn where the nodes stand. Every frame has a file of
// its own: the tests run at once, and one test's frame read back while another rewrites it is torn.

#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "online/MatchTopBar.h"
#include "online/OnlineAlert.h"
#include "online/QuitDialog.h"
#include "tests/online_screen/support/FrameCapture.h"
#include "tests/online_screen/support/PixelChange.h"
#include "tests/online_screen/support/ScreenFixture.h"

namespace {

class DialogFrames : public ScreenFixture {
  protected:
    DialogFrames() {
        bar = MatchTopBar::renderTopLayout(layer, visibleSize, visibleOrigin, [] {});
        bar->setPot(2000);
    }
    double changedShare(const engine::Image& with, const engine::Image& without, engine::Node* node) const {
        return ::changedShare(with, without, node, visibleSize.width);
    }

    MatchTopBar* bar = nullptr;
    FrameCapture frames;
};

TEST_F(DialogFrames, TheAlertIsDrawnWithItsTitleMessageAndOk) {
    ASSERT_TRUE(frames.ready()) << frames.error();
    advance(0.1);
    const auto bare = engine::Image::fromFile(frames.shoot(stage, "match-before-alert.png"));
    OnlineAlert* alert = OnlineAlert::raiseNoConnection(
        layer, visibleSize, visibleOrigin, [] {}, [] {});
    advance(0.1);
    const auto shot = engine::Image::fromFile(frames.shoot(stage, "alert-no-connection.png"));
    ASSERT_TRUE(bare && shot);
    EXPECT_GT(changedShare(*shot, *bare, alert->alertBoard()), 0.5);
    EXPECT_GT(changedShare(*shot, *bare, alert->okButton()), 0.3);
    EXPECT_GT(changedShare(*shot, *bare, alert->alertMessageLabel()), 0.05);
    EXPECT_GT(changedShare(*shot, *bare, alert->noInternetIcon()), 0.2);
    EXPECT_GT(changedShare(*shot, *bare, driver.findByText("Oopss!!")), 0.05);
}

TEST_F(DialogFrames, TheQuitDialogIsDrawnWithItsQuestionAndBothButtons) {
    ASSERT_TRUE(frames.ready()) << frames.error();
    advance(0.1);
    const auto bare = engine::Image::fromFile(frames.shoot(stage, "match-before-quit-dialog.png"));
    QuitDialog* dialog = QuitDialog::renderQuitLayout(
        layer, visibleSize, visibleOrigin, [] {}, [] {});
    advance(0.1);
    const auto shot = engine::Image::fromFile(frames.shoot(stage, "quit-dialog.png"));
    ASSERT_TRUE(bare && shot);
    EXPECT_GT(changedShare(*shot, *bare, dialog->yesButton()), 0.3);
    EXPECT_GT(changedShare(*shot, *bare, dialog->noButton()), 0.3);
    EXPECT_GT(changedShare(*shot, *bare, driver.findByText("Quit Game?")), 0.05);
    EXPECT_GT(changedShare(*shot, *bare, driver.findByText("If you quit your opponent will win!!")), 0.05);
}

}  // namespace
