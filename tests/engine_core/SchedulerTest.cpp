/*
 * Pins down when timers, updates, actions and frame hooks run on a Stage, using made-up time and
 * no real clock. Two calls drive it: advance() cuts the given time into fixed frames of 1/60 s and
 * carries the rest, and frame() runs one frame of exactly the given length. Tests count calls or
 * log them and compare with counts worked out by hand. Several change the work from inside a
 * callback, because the scheduler must bear that while it is going through its timers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Probes.h"
#include "engine/core/Actions.h"
#include "engine/core/Stage.h"
#include "engine/core/WeakRef.h"

using namespace engine;
using probes::TraceNode;

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    SchedulerTest() { stage.runScene(scene); }
    // The scene is already running, so work scheduled on the returned node is live from the next
    // frame.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    Stage stage;
    Scene* scene = Scene::create();
};

}  // namespace

TEST_F(SchedulerTest, RepeatingTimerKeepsItsRemainder) {
    // At 60 fps a 0.025 s timer fires on frames 2, 3, 5, 6, 8... never dropping the overshoot.
    Node* node = addNode();
    int ticks = 0;
    double clockAtLastTick = 0;
    node->schedule(
        "tick",
        [&](float dt) {
            EXPECT_FLOAT_EQ(dt, 0.025f);
            if (++ticks == 101) clockAtLastTick = stage.time();
        },
        0.025f);
    while (ticks < 101 && stage.time() < 10) stage.advance(Stage::kTestFrame);
    EXPECT_GE(clockAtLastTick, 2.525 - 1e-9);
    // Tick 101 is due at 101 * 0.025 = 2.525 s and may come less than one frame late. A timer that
    // dropped its overshoot would fire every second frame and get there only at about 3.37 s.
    EXPECT_LT(clockAtLastTick, 2.525 + Stage::kTestFrame);
}

TEST_F(SchedulerTest, TimerFiresAsOftenAsTheFrameHoldsAndCarriesTheRest) {
    Node* node = addNode();
    int fires = 0;
    node->schedule(
        "fast", [&](float) { ++fires; }, 0.005f);
    std::vector<int> firesPerFrame;
    // A frame of 0.05 s holds ten intervals of 0.005 s. 0.0125 s holds two and leaves 0.0025 s,
    // the next 0.0025 s completes one more, and 0.001 s is too short for another.
    for (double dt : {0.05, 0.05, 0.05, 0.0125, 0.0025, 0.001}) {
        fires = 0;
        stage.frame(dt);
        firesPerFrame.push_back(fires);
    }
    EXPECT_EQ(firesPerFrame, (std::vector<int>{10, 10, 10, 2, 1, 0}));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelayAndZeroMeansNextFrame) {
    Node* node = addNode();
    std::vector<uint64_t> frames;
    node->scheduleOnce(
        "later", [&](float) { frames.push_back(stage.frameNumber()); }, 0.1f);
    node->scheduleOnce(
        "soon", [&](float) { frames.push_back(100 + stage.frameNumber()); }, 0);
    stage.advance(1.0);
    // "soon" runs in frame 1 and logs 100 + 1. "later" needs 0.1 s, which is six frames, so it
    // comes second although it was scheduled first.
    EXPECT_EQ(frames, (std::vector<uint64_t>{101, 6}));
    EXPECT_FALSE(node->isScheduled("later"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainChangesItsIntervalAndKeepsTheTimeRun) {
    Node* node = addNode();
    std::vector<std::string> log;
    node->schedule(
        "k", [&](float) { log.push_back("first"); }, 0.5f);
    stage.advance(0.3);
    node->schedule(
        "k", [&](float) { log.push_back("second"); }, 0.4f);
    stage.advance(0.1);  // 0.4 s run in all: the new interval is due now
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    // Counting goes on from the firing at 0.4 s, so the next one is due at 0.8 s, just where this
    // call ends.
    stage.advance(0.4);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleThemselves) {
    Node* node = addNode();
    int ticktock = 0, watchdog = 0;
    node->schedule(
        "ticktock",
        [&](float) {
            ++ticktock;
            // Two more firings are still owed in this frame, and removing the key must cancel them
            // too.
            node->unschedule("ticktock");
        },
        0.005f);  // would fire three times in this frame
    node->schedule(
        "watchdog",
        [&](float) {
            ++watchdog;
            node->unschedule("watchdog");
            // The key is free again, so this makes a new timer that starts counting with the next
            // frame. It therefore fires once in the 0.1 s frame and brings the count to 1 + 100.
            node->schedule(
                "watchdog", [&](float) { watchdog += 100; }, 0.1f);
        },
        0.01f);
    stage.frame(0.016);
    EXPECT_EQ(ticktock, 1);
    EXPECT_EQ(watchdog, 1);
    EXPECT_TRUE(node->isScheduled("watchdog"));
    stage.frame(0.1);
    EXPECT_EQ(watchdog, 101);
}

TEST_F(SchedulerTest, WorkAddedDuringAFrameStartsWithTheNextFrame) {
    Node* node = addNode();
    Node* other = addNode();
    std::vector<std::string> log;
    node->scheduleOnce(
        "arm",
        [&](float) {
            other->schedule("t", [&](float dt) { log.push_back("timer " + std::to_string(dt)); });
            other->runAction(actions::call([&] { log.push_back("action"); }));
        },
        0);
    stage.frame(0.02);
    EXPECT_TRUE(log.empty());
    stage.frame(0.03);
    // The timer gets the whole 0.03 s of the second frame and nothing from the first. Timers run
    // before actions within a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"timer 0.030000", "action"}));
}

TEST_F(SchedulerTest, PerFrameUpdateGetsEachFramesTimeWhileRunningAndNotPaused) {
    TraceNode* node = TraceNode::create();
    // The node has no parent yet, so without this hold the first advance would destroy it. The
    // hold is dropped once the scene has the node.
    node->retain();
    node->scheduleUpdate();
    stage.advance(0.1);
    EXPECT_EQ(node->updates, 0);  // not in a running tree yet
    scene->addChild(node);
    node->release();
    stage.advance(0.1);
    EXPECT_EQ(node->updates, 6);
    EXPECT_NEAR(node->updateTime, 0.1, 1e-6);
    node->pause();
    stage.advance(0.1);
    node->resume();
    // The node is resumed first, so only the missing schedule can explain why the count stays at
    // 6.
    node->unscheduleUpdate();
    stage.advance(0.1);
    EXPECT_EQ(node->updates, 6);
}

TEST_F(SchedulerTest, DetachedNodeKeptByTheStageRunsUntilDropped) {
    TraceNode* client = TraceNode::create();
    client->scheduleUpdate();
    // The stage's hold replaces both a parent and a retain, and it lets the node be updated
    // outside the scene tree.
    stage.keepDetached(client);
    WeakRef<TraceNode> ref = client;
    stage.advance(0.5);
    EXPECT_EQ(client->updates, 30);
    // Scenes come and go; the detached node does not notice.
    stage.replaceScene(Scene::create());
    stage.advance(0.5);
    EXPECT_EQ(client->updates, 60);
    stage.dropDetached(client);
    stage.advance(Stage::kTestFrame);
    EXPECT_FALSE(ref);
}

TEST_F(SchedulerTest, StoppedLoopRunsNothingAndTheClockStandsStill) {
    Node* node = addNode();
    int ticks = 0;
    int hookCalls = 0;
    node->schedule(
        "t", [&](float) { ++ticks; }, 0.1f);
    stage.addFrameHook([&](float) { ++hookCalls; });
    stage.advance(0.25);
    stage.stopLoop();
    EXPECT_FALSE(stage.isRunning());
    // Time passed to a stopped stage is thrown away and not saved up: after the restart only the
    // 0.05 s given there counts.
    stage.advance(5);
    stage.frame(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(hookCalls, 15);
    EXPECT_NEAR(stage.time(), 0.25, 1e-9);
    stage.startLoop();
    stage.advance(0.05);
    // 0.25 s gave two ticks and left 0.05 s on the timer. The stop kept that remainder, so another
    // 0.05 s completes the third interval.
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNodeWhichStaysValidUntilTheFrameEnds) {
    TraceNode* node = TraceNode::create();
    scene->addChild(node);
    WeakRef<TraceNode> ref = node;
    int after = 0;
    node->schedule(
        "self",
        [&](float) {
            // Both timers are due in this frame. Removal cleans up by default, so "other" is
            // dropped before its turn.
            node->removeFromParent();
            // Still a valid object here, and the stop reached the rest of its work.
            EXPECT_EQ(node->exits, 1);
            EXPECT_FALSE(node->isScheduled("other"));
        },
        0.01f);
    node->schedule(
        "other", [&](float) { ++after; }, 0.01f);
    stage.frame(0.02);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(ref);
}

TEST_F(SchedulerTest, FrameHooksMayAddAndRemoveHooks) {
    std::vector<std::string> log;
    Stage::HookId second = 0;
    Stage::HookId first = stage.addFrameHook([&](float) {
        log.push_back("first");
        // The test uses 0 for "not added yet", so the hook is added only once. Added during frame
        // 1, it first runs in frame 2, after "first", and runs alone in frame 3.
        if (second == 0) second = stage.addFrameHook([&](float) { log.push_back("second"); });
    });
    stage.advance(Stage::kTestFrame);
    stage.advance(Stage::kTestFrame);
    stage.removeFrameHook(first);
    stage.advance(Stage::kTestFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "second", "second"}));
}

TEST_F(SchedulerTest, AdvanceRunsWholeFramesAndCarriesTheRest) {
    stage.advance(0.01);
    EXPECT_EQ(stage.frameNumber(), 0u);
    // The two calls make 0.02 s, which is one frame of 1/60 s with about 0.0033 s carried over.
    // The next whole second adds 60 frames.
    stage.advance(0.01);
    EXPECT_EQ(stage.frameNumber(), 1u);
    stage.advance(1.0);
    EXPECT_EQ(stage.frameNumber(), 61u);
    EXPECT_NEAR(stage.time(), 61.0 / 60.0, 1e-9);
}
