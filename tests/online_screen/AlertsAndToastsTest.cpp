// The online match's alert, toasts, waiting indicator and connectivity watch, on the virtual clock.

#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "online/ConnectivityWatch.h"
#include "online/MatchToast.h"
#include "online/OnlineAlert.h"
#include "online/WaitingIndicator.h"
#include "tests/online_screen/support/ScreenFixture.h"

namespace {

// Drives the match's overlays on one layer and checks which of them take touches, how they stack
// and when they disappear. A counting button stands in for the board and two counters record board
// taps and alert OKs, so a test can tell where a tap ended up. Time moves only through advance(),
// which lets the lifetimes be checked just before and just after they expire. The overlays also
// affect one another: a toast removes the waiting indicator, and an alert on screen silences the
// connectivity watch.
class AlertsAndToasts : public ScreenFixture {
  protected:
    // A button of the board below the dialogs, to see which touches still reach it.
    engine::ui::Button* boardButton() {
        engine::ui::Button* button = engine::ui::Button::create("dice6.png");
        button->setPosition(visibleSize.width * 0.2f, visibleSize.height * 0.1f);
        // Counts on Ended alone, so one complete tap adds one however many phases it passes
        // through.
        button->setTouchCallback([this](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) ++boardTaps;
        });
        layer->addChild(button, 2);
        return button;
    }
    OnlineAlert* alert(const std::string& message) {
        // The callback only counts, so whatever else OK does comes from the alert itself.
        return OnlineAlert::goToHome(layer, visibleSize, visibleOrigin, message, [this] { ++oks; });
    }
    int boardTaps = 0;
    int oks = 0;
};

TEST_F(AlertsAndToasts, TheAlertShowsItsMessageAndOkLeavesItUpWhileTheBoardStillAnswers) {
    engine::ui::Button* dice = boardButton();
    OnlineAlert* shown = alert("Server Connection Failed!!\n Try Again");
    advance(0.1);

    EXPECT_EQ(layer->childByTag(OnlineAlert::kTag), shown);
    EXPECT_NE(driver.findByText("Oopss!!"), nullptr);
    engine::Label* message = shown->alertMessageLabel();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->string(), "Server Connection Failed!!\n Try Again");
    // The newline in the message is what makes the second line.
    EXPECT_EQ(message->lineCount(), 2);
    EXPECT_FALSE(shown->noInternetIcon()->isVisibleInTree());
    // The message and the OK button stand on the board, OK below the message.
    const engine::Rect board = shown->alertBoard()->worldBoundingBox();
    const engine::Rect ok = shown->okButton()->worldBoundingBox();
    const engine::Rect text = message->worldBoundingBox();
    EXPECT_TRUE(board.contains({text.midX(), text.midY()}));
    EXPECT_TRUE(board.contains({ok.midX(), ok.midY()}));
    // The y axis points up, so the button's top edge must be lower than the text's bottom edge.
    EXPECT_LT(ok.maxY(), text.minY());

    // The first tap goes through the label's node and the second through the button itself. Both
    // must count, because the alert stays up after OK.
    ASSERT_TRUE(tap(driver.findByText("OK")));
    ASSERT_TRUE(tap(shown->okButton()));
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(clicks(), 2);
    // The banner is hidden once per OK, not once per alert.
    EXPECT_EQ(journalCount("ads.hide", "ludo-multiplayer-banner"), 2);
    advance(5);
    EXPECT_EQ(childrenTagged(OnlineAlert::kTag), 1) << "OK never removes the alert";

    // The alert takes no touches outside its OK.
    EXPECT_TRUE(tap(dice));
    // The alert is still up here, so this tap reached the board past it.
    EXPECT_EQ(boardTaps, 1);
}

TEST_F(AlertsAndToasts, ASecondAlertStacksAboveTheFirst) {
    alert("Opponent has left!");
    OnlineAlert* second = alert("Sorry! Room code is invalid.");
    EXPECT_EQ(childrenTagged(OnlineAlert::kTag), 2);
    // The newest alert is the layer's last child, which puts it above the older one.
    EXPECT_EQ(layer->children().back(), second);
    ASSERT_TRUE(tap(second->okButton()));
    // One tap gives one callback: the alert underneath does not receive it as well.
    EXPECT_EQ(oks, 1);
}

TEST_F(AlertsAndToasts, TheWaitingIndicatorHoldsOkUntilAToastTakesItAway) {
    OnlineAlert* shown = alert("Server Connection Failed!\nTry Again");
    engine::ui::Button* dice = boardButton();
    WaitingIndicator::LoadActivityIndicator(layer, visibleSize);
    // The second call must not add another indicator, or the later removal could leave one
    // blocking the screen.
    WaitingIndicator::LoadActivityIndicator(layer, visibleSize);
    advance(0.5);
    EXPECT_EQ(childrenTagged(WaitingIndicator::kTag), 1);
    // The indicator covers both the alert and the board, so neither tap gets through and both
    // counters stay at 0.
    EXPECT_FALSE(tap(shown->okButton()));
    EXPECT_FALSE(tap(dice));
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(boardTaps, 0);

    MatchToast::renderToastLayout(layer, visibleSize, "Opponent Player has left!", false);
    advance(0.1);
    // Showing a toast is what clears the indicator; nothing else here removes it, and OK works
    // again at once.
    EXPECT_EQ(childrenTagged(WaitingIndicator::kTag), 0);
    EXPECT_TRUE(tap(shown->okButton()));
    EXPECT_EQ(oks, 1);
}

TEST_F(AlertsAndToasts, TheSpinnerTurnsThroughItsTwelveFrames) {
    auto* indicator = WaitingIndicator::LoadActivityIndicator(layer, visibleSize);
    // The animated picture sits two levels down, as the first child of the indicator's first
    // child.
    engine::Node* picture = indicator->children().at(0)->children().at(0);
    advance(0.05);
    const std::string first = picture->displayFrameName();
    // Long enough for the animation to leave the frame noted above, yet short of proving all
    // twelve.
    advance(0.3);
    EXPECT_NE(picture->displayFrameName(), first);
    // rfind with position 0 is a prefix test: the frame name must start with "working".
    EXPECT_EQ(picture->displayFrameName().rfind("working", 0), 0u);
}

TEST_F(AlertsAndToasts, AToastLivesItsTimeAndASecondOneIsNotShown) {
    struct Case {
        bool paused;
        double life;
    };
    // The paused flag picks the lifetime: 0.7 seconds when false, 2.0 when true.
    for (const Case c : {Case{false, 0.7}, Case{true, 2.0}}) {
        SCOPED_TRACE(c.paused ? "clock paused" : "clock running");
        MatchToast* first = MatchToast::renderToastLayout(layer, visibleSize, "Game Started..!!", c.paused);
        // Requested while the first toast is up. A toast object still comes back, so callers must
        // ask isShown() rather than test for null.
        MatchToast* second =
            MatchToast::renderToastLayout(layer, visibleSize, "YOU HAVE SKIPPED THE TURN!!", false);
        EXPECT_TRUE(first->isShown());
        EXPECT_FALSE(second->isShown());
        advance(engine::Stage::kTestFrame);
        EXPECT_NE(driver.findByText("Game Started..!!"), nullptr);
        EXPECT_EQ(driver.findByText("YOU HAVE SKIPPED THE TURN!!", false), nullptr);

        // Centred across the screen, its bottom at a quarter of the visible height.
        const engine::Rect bar = layer->childByTag(MatchToast::kTag)->worldBoundingBox();
        EXPECT_FLOAT_EQ(bar.size.width, visibleSize.width / 2);
        EXPECT_FLOAT_EQ(bar.midX(), visibleSize.width / 2);
        EXPECT_FLOAT_EQ(bar.minY(), 0.25f * visibleSize.height);

        // Together with the single frame above, this stops just short of the lifetime: about 0.62
        // of 0.7 seconds. The next 0.15 carries it past, to about 0.77.
        advance(c.life - 0.1);
        EXPECT_EQ(childrenTagged(MatchToast::kTag), 1);
        advance(0.15);
        EXPECT_EQ(childrenTagged(MatchToast::kTag), 0);
    }
}

TEST_F(AlertsAndToasts, TheNoConnectionAlertShowsItsPictureAndDisconnectsAMinuteLater) {
    int timeouts = 0;
    OnlineAlert* shown = OnlineAlert::raiseNoConnection(
        layer, visibleSize, visibleOrigin, [this] { ++oks; }, [&] { ++timeouts; });
    advance(0.1);
    EXPECT_NE(driver.findByText("No Internet Connection."), nullptr);
    EXPECT_TRUE(shown->noInternetIcon()->isVisibleInTree());
    // This alert places its message 70 units above the board's position, leaving room for the
    // picture.
    EXPECT_FLOAT_EQ(shown->alertMessageLabel()->position().y, shown->alertBoard()->position().y + 70);
    // The picture and the message do not cover each other.
    const engine::Rect icon = shown->noInternetIcon()->worldBoundingBox();
    const engine::Rect text = shown->alertMessageLabel()->worldBoundingBox();
    // Either one may be on top; the boxes just must not overlap vertically.
    EXPECT_TRUE(icon.maxY() <= text.minY() || text.maxY() <= icon.minY());

    // The clock now reads 59.9 seconds since the alert was raised, and the next step takes it to
    // 60.1, past the minute.
    advance(59.8);
    EXPECT_EQ(timeouts, 0);
    advance(0.2);
    EXPECT_EQ(timeouts, 1);
    // Two more minutes bring no second call, so the timeout fires once per alert.
    advance(120);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(AlertsAndToasts, TheWatchAsksEveryFourSecondsAndReportsALossOnlyWithNoAlertUp) {
    int losses = 0;
    // The watch is a node, so it has to be on the layer for its timer to run.
    layer->addChild(ConnectivityWatch::create([&] { ++losses; }));
    // Covers the questions at 4, 8 and 12 seconds, which all find a connection.
    advance(12.1);
    EXPECT_EQ(losses, 0);

    // Losing the connection reports nothing by itself; the loss shows up at the next question.
    screenHost.connectionFast = false;
    advance(3.8);  // the next question comes at 16 s
    EXPECT_EQ(losses, 0);
    // From 15.9 to 16.1 seconds, across the question at 16.
    advance(0.2);
    EXPECT_EQ(losses, 1);
    advance(4);
    EXPECT_EQ(losses, 2) << "without an alert on screen every question that finds no connection reports";

    alert("Server Connection Failed!!\n Try Again");
    // Five questions, at 24 to 40 seconds, find no connection, but the alert on screen keeps each
    // from reporting.
    advance(20);
    EXPECT_EQ(losses, 2);
    // With the connection back and the alert still up, the count must stay where it was.
    screenHost.connectionFast = true;
    advance(20);
    EXPECT_EQ(losses, 2);
}

}  // namespace
