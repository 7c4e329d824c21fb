// The online match's top bar and quit dialog, as a player presses them.

#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "online/MatchTopBar.h"
#include "online/OnlineAlert.h"
#include "online/QuitDialog.h"
#include "online/WaitingIndicator.h"
#include "tests/online_screen/support/ScreenFixture.h"

namespace {

// Presses the bar's and the dialog's buttons through taps and reads the outcome from counters,
// tagged children of the layer and the journal. The constructor puts the bar up, and its Back
// callback runs openQuitDialog(), which tests also call directly to act as the back key. The
// dialog ends in one of two callbacks, which raise yeses or nos, and the NO callback also gives
// the bar its Back button again. The dialog is looked up by tag because it comes and goes during a
// test, while the bar pointer is kept throughout.
class TopBarAndQuitDialog : public ScreenFixture {
  protected:
    TopBarAndQuitDialog() {
        bar = MatchTopBar::renderTopLayout(layer, visibleSize, visibleOrigin, [this] { openQuitDialog(); });
        advance(0.1);
    }
    // What the match does with Back and with the back key: the quit dialog, and Back on again after NO.
    void openQuitDialog() {
        QuitDialog::renderQuitLayout(
            layer, visibleSize, visibleOrigin, [this] { ++yeses; },
            [this] {
                ++nos;
                // The press that opened the dialog left Back disabled, so without this line the
                // bar could not open it a second time.
                bar->backButton()->setTouchEnabled(true);
            });
    }
    // Null when no dialog is on the layer, which is how the tests see that it has closed.
    QuitDialog* dialog() const { return layer->childByTag<QuitDialog>(QuitDialog::kTag); }

    MatchTopBar* bar = nullptr;
    int yeses = 0;
    int nos = 0;
};

TEST_F(TopBarAndQuitDialog, TheBarStandsAtTheTopWithThePotAtZeroUntilTheStart) {
    const engine::Rect box = bar->worldBoundingBox();
    // Y grows upwards, so minY is the bar's bottom edge: 135 below the top of the visible area.
    // With a height of 60, its top edge is 75 below.
    EXPECT_FLOAT_EQ(box.minY(), visibleOrigin.y + visibleSize.height - 135);
    EXPECT_FLOAT_EQ(box.size.width, visibleSize.width);
    EXPECT_FLOAT_EQ(box.size.height, 60);
    EXPECT_EQ(bar->potLabel()->string(), "0");
    // The pot, its coin and Back all lie inside the bar, Back at its left.
    const engine::Rect pot = bar->potLabel()->worldBoundingBox();
    EXPECT_TRUE(box.contains({pot.midX(), pot.midY()}));
    const engine::Rect back = bar->backButton()->worldBoundingBox();
    EXPECT_LT(back.maxX(), pot.minX());

    bar->setPot(2 * 3000);
    EXPECT_EQ(bar->potLabel()->string(), "6000");
    // Background below the bar, covering the visible area.
    engine::Node* background = layer->children().front();
    // The background is expected at the head of the layer's children, so adding another node
    // before it breaks this check.
    EXPECT_EQ(background->describePicture(), "background.png");
    EXPECT_NEAR(background->worldBoundingBox().size.width, visibleSize.width, 0.5);
    EXPECT_NEAR(background->worldBoundingBox().size.height, visibleSize.height, 0.5);
}

TEST_F(TopBarAndQuitDialog, BackOpensTheDialogAndNoClosesOnlyItWithBackOnAgain) {
    // An alert on the same layer, put up before the dialog, gives NO something it could wrongly
    // remove; it is counted again at the end.
    OnlineAlert::goToHome(layer, visibleSize, visibleOrigin, "Opponent has left!", [] {});
    ASSERT_TRUE(tap(bar->backButton()));
    // Checked before any time passes: the press itself disables Back.
    EXPECT_FALSE(bar->backButton()->isTouchEnabled());
    ASSERT_NE(dialog(), nullptr);
    advance(0.1);
    EXPECT_NE(driver.findByText("Quit Game?"), nullptr);
    EXPECT_NE(driver.findByText("If you quit your opponent will win!!"), nullptr);
    EXPECT_NE(driver.findByText("EXIT"), nullptr);
    EXPECT_EQ(journalCount("ads.show", "pawnloom_quit_banner"), 1);

    ASSERT_TRUE(tap(dialog()->noButton()));
    advance(0.1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(driver.findByText("Quit Game?"), nullptr);
    EXPECT_EQ(nos, 1);
    EXPECT_EQ(yeses, 0);
    EXPECT_TRUE(bar->backButton()->isTouchEnabled());
    EXPECT_EQ(journalCount("ads.hide", "pawnloom_quit_banner"), 1);
    // The alert below is no business of the dialog's.
    EXPECT_EQ(childrenTagged(OnlineAlert::kTag), 1);
    EXPECT_NE(driver.findByText("Opponent has left!"), nullptr);
    // One click for Back and one for NO.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(TopBarAndQuitDialog, YesLeavesOnceHowEverOftenItIsPressed) {
    ASSERT_TRUE(tap(bar->backButton()));
    // The pointer is fetched once and used for three presses, so the dialog must still exist after
    // the first YES.
    QuitDialog* shown = dialog();
    ASSERT_TRUE(tap(shown->yesButton()));
    // The results of these two taps are left unread: whether they land does not matter, only that
    // neither counter moves and no advertisement call is repeated.
    tap(shown->yesButton());
    tap(shown->noButton());
    EXPECT_EQ(yeses, 1);
    EXPECT_EQ(nos, 0);
    EXPECT_EQ(journalCount("ads.hide", "ludo-multiplayer-banner"), 1);
    EXPECT_EQ(journalCount("ads.hide", "pawnloom_quit_banner"), 1);
    EXPECT_EQ(journalCount("ads.show", "ludo-multiplayer-interstitial"), 1);
}

TEST_F(TopBarAndQuitDialog, TheBackKeyTwiceLeavesOneDialogThatTakesEveryTouch) {
    // The waiting indicator is up first because opening the dialog is expected to take it away, as
    // the count of 0 below shows.
    WaitingIndicator::LoadActivityIndicator(layer, visibleSize);
    openQuitDialog();
    openQuitDialog();
    advance(0.1);
    EXPECT_EQ(childrenTagged(QuitDialog::kTag), 1);
    EXPECT_EQ(childrenTagged(WaitingIndicator::kTag), 0);
    EXPECT_EQ(driver.findAllByText("Quit Game?").size(), 1u);
    // Back was never pressed, so it still takes touches; the dialog above it does not let them through.
    EXPECT_TRUE(bar->backButton()->isTouchEnabled());
    // The tap fails although the button is enabled, which shows that the dialog stops the touch
    // and not the button's own state.
    EXPECT_FALSE(tap(bar->backButton()));

    ASSERT_TRUE(tap(dialog()->noButton()));
    EXPECT_TRUE(bar->backButton()->isTouchEnabled());
    advance(0.1);
    EXPECT_TRUE(tap(bar->backButton()));
}

TEST_F(TopBarAndQuitDialog, TheButtonsSitOnTheDialogsBoardBelowItsTexts) {
    openQuitDialog();
    advance(0.1);
    const engine::Rect question = driver.findByText("Quit Game?")->worldBoundingBox();
    const engine::Rect warning =
        driver.findByText("If you quit your opponent will win!!")->worldBoundingBox();
    const engine::Rect yes = dialog()->yesButton()->worldBoundingBox();
    const engine::Rect no = dialog()->noButton()->worldBoundingBox();
    // With y growing upwards, a smaller maxY means lower on the screen: the question is on top,
    // the warning under it, and YES and NO under both, YES on the left.
    EXPECT_LT(warning.maxY(), question.minY());
    EXPECT_LT(yes.maxY(), warning.minY());
    EXPECT_LT(yes.maxX(), no.minX());
    EXPECT_GE(warning.minX(), 0);
    EXPECT_LE(warning.maxX(), visibleSize.width);
}

}  // namespace
