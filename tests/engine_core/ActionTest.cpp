/*
 * Runs actions on a probe node and compares its state with values worked out from the seconds
 * passed in. Tests move time themselves, with stage.frame for one frame of a chosen length or
 * stage.advance for a span cut into frames of 1/60 s. Uneven frame lengths make actions end in the
 * middle of a frame, which shows whether leftover time reaches the next action and whether end
 * values are exact. Further tests stop actions, remove the node from within an action and run
 * actions on a node that is not yet in the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Probes.h"
#include "engine/core/Actions.h"
#include "engine/core/Stage.h"
#include "engine/core/WeakRef.h"

using namespace engine;
using probes::TraceNode;

namespace {

// The node is placed in the running scene, because actions do not progress on a node outside it.
class ActionTest : public ::testing::Test {
  protected:
    ActionTest() {
        stage.runScene(scene);
        scene->addChild(node);
    }
    Stage stage;
    Scene* scene = Scene::create();
    TraceNode* node = TraceNode::create();
};

}  // namespace

TEST_F(ActionTest, SequenceStaysExactAcrossUnevenFrames) {
    // Two moves of 0.1 s and a call in between: the first move's leftover goes to the second.
    std::vector<double> callTimes;
    node->runAction(actions::sequence(actions::moveBy(0.1f, {100, 0}),
                                      actions::call([&] { callTimes.push_back(stage.time()); }),
                                      actions::moveBy(0.1f, {0, 100})));
    // 0.07 of 0.1 s covers 70 of the 100 points.
    stage.frame(0.07);
    EXPECT_NEAR(node->position().x, 70, 1e-3);
    stage.frame(0.05);  // 0.03 finishes the first move, 0.02 goes into the second
    EXPECT_NEAR(node->position().x, 100, 1e-4);
    EXPECT_NEAR(node->position().y, 20, 1e-3);
    EXPECT_EQ(callTimes.size(), 1u);
    // The second move has 0.08 s left, so this frame runs past its end and the position must stop
    // at the target instead of overshooting.
    stage.frame(0.2);
    EXPECT_EQ(node->position(), (Vec2{100, 100}));  // exactly, however the frames fell
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, DelayThenCallFiresOnTheFrameThatReachesTheDelay) {
    uint64_t firedOn = 0;
    node->runAction(
        actions::sequence(actions::delay(0.5f), actions::call([&] { firedOn = stage.frameNumber(); })));
    // Goes on to twice the delay, so a call that came a frame late through rounding would still be
    // recorded, with 31 instead of 30.
    stage.advance(1);
    EXPECT_EQ(firedOn, 30u);  // 30 frames of 1/60 s add up to 0.5 only within rounding
}

TEST_F(ActionTest, EmptySequenceAndEmptySpawnEndWithoutEffect) {
    // With no parts there is nothing to wait for, so one frame must be enough for both to finish
    // and leave the node.
    node->runAction(actions::sequence(std::vector<ActionPtr>{}));
    node->runAction(actions::spawn(std::vector<ActionPtr>{}));
    stage.advance(Stage::kTestFrame);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestPartAndPassesTheRightLeftover) {
    std::vector<double> log;
    node->runAction(actions::sequence(
        actions::spawn(actions::moveBy(0.1f, {10, 0}), actions::rotateBy(0.3f, 90)),
        actions::call([&] { log.push_back(node->rotation()); }), actions::moveBy(0.2f, {0, 20})));
    // The move is over after 0.1 s, but the spawn goes on: the rotation has done 0.2 of 0.3 s, or
    // 60 of 90 degrees.
    stage.frame(0.2);
    EXPECT_NEAR(node->position().x, 10, 1e-4);
    EXPECT_NEAR(node->rotation(), 60, 1e-3);
    stage.frame(0.2);  // 0.1 ends the spawn, 0.1 goes to the last move
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0], 90, 1e-4);
    // The leftover counts from the end of the rotation at 0.3 s, so half of the 0.2 s move is
    // done. Counted from the shorter move's end at 0.1 s, it would already have reached 20.
    EXPECT_NEAR(node->position().y, 10, 1e-3);
}

TEST_F(ActionTest, RepeatRestartsItsBodyWithTheLeftoverEachTime) {
    int calls = 0;
    node->runAction(actions::repeat(
        actions::sequence(actions::moveBy(0.1f, {10, 0}), actions::call([&] { ++calls; })), 3));
    // 0.25 s holds two whole rounds of 0.1 s and half of the third, hence two calls and 10 + 10 +
    // 5 points.
    stage.frame(0.25);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(node->position().x, 25, 1e-3);
    // Far more time than the third round needs, to show that no fourth one starts.
    stage.frame(1.0);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, RepeatForeverOfAnInstantBodyRunsOnceAFrame) {
    int calls = 0;
    // The body takes no time, so restarting it with the leftover, as repeat does, would never
    // finish the frame. One round a frame gives 6 calls in 0.1 s.
    node->runAction(actions::repeatForever(actions::call([&] { ++calls; })));
    stage.advance(0.1);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionTest, RelativeMovesRunningTogetherAddUp) {
    // Both moves change the same position, so each has to add its own step. If they wrote start
    // plus progress instead, one would wipe out the other's part.
    node->runAction(actions::moveBy(0.5f, {100, 0}));
    node->runAction(actions::moveBy(0.5f, {0, 50}));
    stage.advance(1);
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
}

TEST_F(ActionTest, JumpHopsAndEndsExactlyOnItsTarget) {
    node->setPosition(10, 20);
    // Two hops in 1 s take 0.5 s each. At 0.25 s the node is a quarter of the way along, 10 + 25 =
    // 35, and at the full height above its base, 20 + 40 = 60.
    node->runAction(actions::jumpTo(1.0f, {110, 20}, 40, 2));
    stage.frame(0.25);  // the top of the first hop
    EXPECT_NEAR(node->position().x, 35, 1e-3);
    EXPECT_NEAR(node->position().y, 60, 1e-3);
    stage.frame(0.25);  // landed between hops
    EXPECT_NEAR(node->position().y, 20, 1e-3);
    // Eight frames add up to 0.5704 s, more than the 0.5 s that remain, and the last one needed
    // does not end on the finish.
    for (int i = 0; i < 8; ++i) stage.frame(0.0713);
    EXPECT_EQ(node->position(), (Vec2{110, 20}));
}

// The table holds a function that makes the action, so the action is built when its test runs,
// after the start state is set.
struct EndStateCase {
    const char* name;
    std::function<ActionPtr()> make;
    std::function<void(Node&)> check;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes, so it has to stay in the namespace of EndStateCase.
void PrintTo(const EndStateCase& c, std::ostream* os) {
    *os << c.name;
}

// ActionTest is already a Test, so just the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ActionEndStateTest : public ActionTest, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(ActionEndStateTest, LandsExactlyOnItsEndState) {
    // None of the start values is a neutral one, so relative actions have something to build on:
    // scaleBy gives 2 * 1.5 = 3 and rotateBy gives 30 + 360 = 390.
    node->setScale(2);
    node->setRotation(30);
    node->setOpacity(100);
    node->setColor({10, 20, 30});
    node->runAction(GetParam().make());
    for (int i = 0; i < 40; ++i) stage.frame(0.0137);  // uneven frames, well past every duration
    GetParam().check(*node);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The checks compare exactly, without tolerance, and angles are not folded into one turn: -720 and
// 390 stay as they are. The last function turns each name into part of the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionEndStateTest,
    ::testing::Values(EndStateCase{"scaleTo", [] { return actions::scaleTo(0.3f, 0.5f, 3); },
                                   [](Node& n) {
                                       EXPECT_EQ(n.scaleX(), 0.5f);
                                       EXPECT_EQ(n.scaleY(), 3);
                                   }},
                      EndStateCase{"scaleBy", [] { return actions::scaleBy(0.3f, 1.5f); },
                                   [](Node& n) { EXPECT_EQ(n.scaleX(), 3); }},
                      EndStateCase{"rotateTo", [] { return actions::rotateTo(0.3f, -720); },
                                   [](Node& n) { EXPECT_EQ(n.rotation(), -720); }},
                      EndStateCase{"rotateBy", [] { return actions::rotateBy(0.3f, 360); },
                                   [](Node& n) { EXPECT_EQ(n.rotation(), 390); }},
                      EndStateCase{"fadeIn", [] { return actions::fadeIn(0.3f); },
                                   [](Node& n) { EXPECT_EQ(n.opacity(), 255); }},
                      EndStateCase{"fadeOut", [] { return actions::fadeOut(0.3f); },
                                   [](Node& n) { EXPECT_EQ(n.opacity(), 0); }},
                      EndStateCase{"fadeTo", [] { return actions::fadeTo(0.3f, 180); },
                                   [](Node& n) { EXPECT_EQ(n.opacity(), 180); }},
                      EndStateCase{"tintTo",
                                   [] {
                                       return actions::tintTo(0.3f, {200, 0, 255});
                                   },
                                   [](Node& n) {
                                       EXPECT_EQ(n.color(), (Color3B{200, 0, 255}));
                                   }},
                      EndStateCase{"hide", [] { return actions::hide(); },
                                   [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
                      EndStateCase{"zeroLengthMove",
                                   [] {
                                       // With a length of zero, progress cannot be elapsed time
                                       // divided by length, yet the node must still reach the
                                       // target.
                                       return actions::moveTo(0, {7, 8});
                                   },
                                   [](Node& n) {
                                       EXPECT_EQ(n.position(), (Vec2{7, 8}));
                                   }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ActionTest, FadeIsHalfwayAtHalfTime) {
    node->setOpacity(0);
    node->runAction(actions::fadeIn(0.2f));
    stage.frame(0.1);
    // Half of 255 is 127.5, so the tolerance accepts rounding either way.
    EXPECT_NEAR(node->opacity(), 128, 1);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameForItsTimeAndRestoresWhenAsked) {
    node->setDisplayFrameName("idle");
    // Setting the idle frame may itself be recorded, so the list is emptied to hold just what the
    // animation shows.
    node->shownFrames.clear();
    node->runAction(actions::frameAnimation({"d1", "d2", "d3"}, 0.1f, true));
    stage.frame(0.05);
    EXPECT_EQ(node->displayFrameName(), "d1");
    stage.frame(0.1);
    EXPECT_EQ(node->displayFrameName(), "d2");
    // Time goes from 0.15 to 0.35 s, past the whole turn of d3 and the end at 0.3 s. The skipped
    // d3 is never shown; the restored frame comes directly after d2.
    stage.frame(0.2);
    EXPECT_EQ(node->shownFrames, (std::vector<std::string>{"d1", "d2", "idle"}));

    node->shownFrames.clear();
    node->runAction(actions::frameAnimation({"d1", "d2", "d3"}, 0.1f, false));
    for (int i = 0; i < 4; ++i) stage.frame(0.1);
    EXPECT_EQ(node->shownFrames, (std::vector<std::string>{"d1", "d2", "d3"}));
}

TEST_F(ActionTest, StopByTagStopsTheTaggedActionOnly) {
    ActionPtr spin = actions::repeatForever(actions::rotateBy(1, 360));
    spin->setTag(7);
    // The action is moved into the node, so from here on the test reaches it through its tag.
    node->runAction(std::move(spin));
    node->runAction(actions::moveBy(1, {60, 0}));
    stage.frame(0.5);
    ASSERT_NE(node->actionByTag(7), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->actionByTag(7), nullptr);
    // The rotation stays at the 180 degrees it had when stopped, while the untagged move uses this
    // half second to finish.
    stage.frame(0.5);
    EXPECT_NEAR(node->rotation(), 180, 1e-3);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
}

TEST_F(ActionTest, CallThatStopsAllActionsOfItsNodeEndsTheSequence) {
    std::vector<std::string> log;
    node->runAction(actions::sequence(actions::call([&] {
                                          log.push_back("stop");
                                          // This stops the very sequence that is running the call,
                                          // so the sequence must cope with being stopped from
                                          // inside and must not go on to its next part.
                                          node->stopAllActions();
                                      }),
                                      actions::delay(0.01f), actions::call([&] { log.push_back("after"); })));
    stage.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAtTheEndOfTheFrame) {
    WeakRef<TraceNode> ref = node;
    int calls = 0;
    node->runAction(actions::sequence(actions::delay(0.1f), actions::removeSelf()));
    // The timer shows when the node goes: 0.1 s is six frames, and the sixth, in which removeSelf
    // runs, must still count.
    node->schedule("t", [&](float) { ++calls; });
    stage.advance(0.1);
    // The node has been destroyed, so the fixture's plain pointer to it must not be used after
    // this.
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, 6);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOutsideTheRunningTree) {
    Node* loose = Node::create();
    // No parent holds the node yet, so the test keeps its own reference through the frames that
    // follow. It is given up after addChild, once the scene holds the node; the other order could
    // destroy it.
    loose->retain();
    loose->runAction(actions::moveTo(0.1f, {50, 0}));
    stage.advance(0.5);
    EXPECT_EQ(loose->position(), (Vec2{0, 0}));
    scene->addChild(loose);
    loose->release();
    stage.advance(0.05);
    // Half of the 0.1 s move gives 25, so the 0.5 s spent outside the tree did not count.
    EXPECT_NEAR(loose->position().x, 25, 1e-3);
}
