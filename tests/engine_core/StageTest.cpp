/*
 * Drives a stage by hand, frame by frame, to pin down when scenes and nodes enter, exit and are
 * destroyed. Weak references watch objects without keeping them alive, and probe nodes note what a
 * draw finds. A replacement asked for inside a handler takes effect only after that handler
 * returns, and before the new scene is first drawn. Other tests cover the mapping from window to
 * design points, and listeners and observers that end with their node.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "Probes.h"
#include "engine/core/Actions.h"
#include "engine/core/Stage.h"
#include "engine/core/WeakRef.h"

using namespace engine;
using probes::TraceScene;

namespace {

class StageTest : public ::testing::Test {
  protected:
    Stage stage;
};

}  // namespace

TEST_F(StageTest, FirstSceneEntersAtOnce) {
    TraceScene* scene = TraceScene::create();
    stage.runScene(scene);
    EXPECT_EQ(stage.runningScene(), scene);
    EXPECT_EQ(scene->enters, 1);
    stage.advance(Stage::kTestFrame);
    EXPECT_EQ(stage.runningScene(), scene);  // the stage owns it: it survives the end of the frame
}

TEST_F(StageTest, SceneThatReplacesItselfFromATimerStaysValidUntilTheFrameEnds) {
    TraceScene* first = TraceScene::create();
    TraceScene* second = nullptr;
    // Turns false once the scene is destroyed. The raw pointer first must not be followed after
    // that, so the later checks go through this reference.
    WeakRef<TraceScene> firstRef = first;
    stage.runScene(first);
    bool stillRunningInHandler = false;
    first->scheduleOnce(
        "leave",
        [&](float) {
            second = TraceScene::create();
            stage.replaceScene(second);
            // Nothing happens under the handler's feet.
            stillRunningInHandler = stage.runningScene() == first && first->isRunning() && first->exits == 0;
            // Writes to the old scene after asking for its replacement, which is valid only
            // because the scene lives until the handler has returned.
            first->setName("touched after replace");
        },
        0.5f);
    // The timer is due at exactly 0.5, so this one call both fires it and completes the
    // replacement.
    stage.advance(0.5);
    EXPECT_TRUE(stillRunningInHandler);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(stage.runningScene(), second);
    EXPECT_EQ(second->enters, 1);
    EXPECT_FALSE(firstRef);
}

// Runs a check each time it is drawn.
class Witness : public Node {
  public:
    // The only way to make one, so draw() can call onDraw_ without testing whether it is set.
    static Witness* create(std::function<void()> onDraw) {
        auto* witness = track(new Witness());
        witness->onDraw_ = std::move(onDraw);
        return witness;
    }
    void draw(Renderer&, const Affine&) override { onDraw_(); }

  private:
    std::function<void()> onDraw_;
};

TEST_F(StageTest, ANodeATapRemovesIsGoneBeforeTheNextFrameIsDrawn) {
    TraceScene* scene = TraceScene::create();
    stage.runScene(scene);
    Node* page = Node::create();
    scene->addChild(page);
    WeakRef<Node> pageRef = page;
    std::vector<bool> pageAliveAtDraw;
    scene->addChild(Witness::create([&] { pageAliveAtDraw.push_back(static_cast<bool>(pageRef)); }));
    stage.advance(Stage::kTestFrame);
    // Listens on the scene rather than on the page, so the listener's own node stays in place
    // while the page is removed.
    stage.addKeyListener(scene, [&](int) { page->removeFromParent(); });
    stage.keyReleased(kBackKeyCode);
    stage.advance(Stage::kTestFrame);
    // One entry a frame: the page is there in the first draw. The key removes it between frames,
    // and the second draw must already find it destroyed, not merely detached.
    EXPECT_EQ(pageAliveAtDraw, (std::vector<bool>{true, false}));
}

// What the new scene's first draw finds of the scene it replaced, by how the replacement was asked for.
struct FirstDrawAfterReplacement {
    // Both defaults are values the test rejects.
    bool oldSceneAlive = true;
    int hookRuns = -1;
};

class ReplacedBefore : public ::testing::TestWithParam<const char*> {
  protected:
    Stage stage;
};

TEST_P(ReplacedBefore, TheNewSceneIsFirstDrawnTheOldOneIsGoneAndTheReplacementHookHasRun) {
    const std::string way = GetParam();
    int hookRuns = 0;
    // Counts replacements only. The scene given to runScene below does not count, or the total at
    // the end would be two.
    stage.setAfterSceneReplaced([&] { ++hookRuns; });
    TraceScene* first = TraceScene::create();
    WeakRef<TraceScene> firstRef = first;
    stage.runScene(first);
    stage.advance(Stage::kTestFrame);

    TraceScene* second = TraceScene::create();
    std::vector<FirstDrawAfterReplacement> seen;
    // The witness sits in the new scene, so it records nothing until that scene is drawn, and its
    // first record is the state at the first draw.
    second->addChild(Witness::create([&] { seen.push_back({static_cast<bool>(firstRef), hookRuns}); }));

    // Compares text, not addresses, as the parameter is a plain character pointer.
    if (way == std::string("a timer")) {
        // A delay of zero makes the timer fire in the next frame, so the replacement is asked for
        // from inside a frame. The other branch asks for it between two frames.
        first->scheduleOnce(
            "leave", [&](float) { stage.replaceScene(second); }, 0);
    } else {
        stage.addKeyListener(first, [&](int) { stage.replaceScene(second); });
        stage.keyReleased(kBackKeyCode);
    }
    stage.advance(3 * Stage::kTestFrame);
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.front().oldSceneAlive);
    EXPECT_EQ(seen.front().hookRuns, 1);
    // Three frames give three draws of the new scene in both ways, so even the frame whose timer
    // asks for the replacement draws the new scene and not the old one.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(hookRuns, 1) << "once a replacement";
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplacedBefore, ::testing::Values("a timer", "input between frames"));

TEST_F(StageTest, ReplacingTwiceInOneFrameKeepsTheLastAndDestroysTheOtherWithoutEntering) {
    TraceScene* first = TraceScene::create();
    stage.runScene(first);
    TraceScene* overtaken = TraceScene::create();
    TraceScene* last = TraceScene::create();
    WeakRef<TraceScene> overtakenRef = overtaken;
    int overtakenTimer = 0;
    overtaken->schedule("t", [&](float) { ++overtakenTimer; });
    // Both timers fire in the same frame, so the second request meets the first one still pending
    // and takes its place.
    first->scheduleOnce(
        "a", [&](float) { stage.replaceScene(overtaken); }, 0);
    first->scheduleOnce(
        "b", [&](float) { stage.replaceScene(last); }, 0);
    stage.advance(Stage::kTestFrame);
    EXPECT_EQ(stage.runningScene(), last);
    EXPECT_FALSE(overtakenRef);
    EXPECT_EQ(last->enters, 1);
    // The scene that lost its turn never ran, so its timer must not have ticked, not even in the
    // frame that dropped it.
    EXPECT_EQ(overtakenTimer, 0);
}

TEST_F(StageTest, ReplacementAskedWhileStoppedShowsWhenFramesResume) {
    TraceScene* match = TraceScene::create();
    stage.runScene(match);
    stage.stopLoop();
    TraceScene* menu = TraceScene::create();
    stage.replaceScene(menu);  // a disconnect handled while in the background
    // Time passes while the loop is stopped, yet the request is neither carried out nor lost: it
    // waits for the first frame after startLoop.
    stage.advance(1);
    EXPECT_EQ(stage.runningScene(), match);
    stage.startLoop();
    stage.advance(Stage::kTestFrame);
    EXPECT_EQ(stage.runningScene(), menu);
}

TEST_F(StageTest, EndExitsTheSceneAndStopsTheLoopForGood) {
    TraceScene* scene = TraceScene::create();
    stage.runScene(scene);
    WeakRef<TraceScene> ref = scene;
    int ticks = 0;
    scene->schedule("t", [&](float) {
        ++ticks;
        // Ends the stage from inside a timer of the scene that this destroys. The single tick
        // shows that the rest of the half second runs no more frames.
        stage.end();
    });
    stage.advance(0.5);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(stage.hasEnded());
    EXPECT_FALSE(stage.isRunning());
    EXPECT_EQ(stage.runningScene(), nullptr);
    EXPECT_FALSE(ref);
    // Starting the loop again has no effect after the end, unlike after stopLoop.
    stage.startLoop();
    stage.advance(0.5);
    EXPECT_EQ(ticks, 1);
}

struct VisibleSizeCase {
    Size frame;
    Size expected;
};

class VisibleSizeTest : public ::testing::TestWithParam<VisibleSizeCase> {};

TEST_P(VisibleSizeTest, DesignWidthSpansTheFrameAndTheHeightFollowsItsAspect) {
    // The height is 480 times the frame's height over its width: 450x800 gives 480 * 800 / 450 =
    // 853.33, and 960x640 gives 320. A frame of zero width has no aspect, and the answer is a
    // height of zero.
    Size visible = Stage::visibleSizeFor(GetParam().frame, 480);
    EXPECT_FLOAT_EQ(visible.width, GetParam().expected.width);
    EXPECT_FLOAT_EQ(visible.height, GetParam().expected.height);
}

INSTANTIATE_TEST_SUITE_P(Frames, VisibleSizeTest,
                         ::testing::Values(VisibleSizeCase{{450, 800}, {480, 853.33333f}},
                                           VisibleSizeCase{{960, 640}, {480, 320}},
                                           VisibleSizeCase{{1080, 2400}, {480, 1066.6666f}},
                                           VisibleSizeCase{{0, 800}, {480, 0}}));

TEST_F(StageTest, WindowPixelsMapToDesignPointsFromTheLowerLeft) {
    stage.setFrameSize({960, 1600});
    // Only the width of 480 counts here: 960 pixels across make two pixels a point, so the visible
    // height is 1600 / 2 = 800 and not the 320 given.
    stage.setDesignResolution({480, 320});
    EXPECT_EQ(stage.visibleSize(), (Size{480, 800}));
    EXPECT_EQ(stage.visibleOrigin(), (Vec2{0, 0}));
    EXPECT_EQ(stage.designPointFromFrame({0, 0}), (Vec2{0, 800}));
    EXPECT_EQ(stage.designPointFromFrame({960, 1600}), (Vec2{480, 0}));
    // Pixels count down from the top and points up from the bottom: x is 480 / 2 = 240, y is 800 -
    // 400 / 2 = 600.
    EXPECT_EQ(stage.designPointFromFrame({480, 400}), (Vec2{240, 600}));
}

TEST_F(StageTest, BackKeyListenersLiveAsLongAsTheirSceneAndOnlyWhileItRuns) {
    TraceScene* first = TraceScene::create();
    stage.runScene(first);
    std::vector<std::string> log;
    stage.addKeyListener(first, [&](int code) { log.push_back("first " + std::to_string(code)); });
    Node* dialog = Node::create();
    first->addChild(dialog);
    stage.addKeyListener(dialog, [&](int) {
        log.push_back("dialog");
        // Removes the listener's own node while the key is still being handled, so the stage must
        // cope with a listener that goes away during its own call.
        dialog->removeFromParent();
    });
    stage.keyReleased(kBackKeyCode);
    stage.keyReleased(kBackKeyCode);  // the dialog and its listener are gone
    TraceScene* second = TraceScene::create();
    stage.replaceScene(second);
    stage.advance(Stage::kTestFrame);
    stage.keyReleased(kBackKeyCode);
    // The first press reaches both listeners in the order they were added, the second only the
    // scene's, and the third neither, because their scene has been replaced.
    EXPECT_EQ(log, (std::vector<std::string>{"first 6", "dialog", "first 6"}));
}

TEST_F(StageTest, ListenerThatReplacesItsSceneSeesTheNewSceneOnlyAfterReturning) {
    TraceScene* first = TraceScene::create();
    stage.runScene(first);
    TraceScene* second = TraceScene::create();
    bool sawOldScene = false;
    stage.addKeyListener(first, [&](int) {
        stage.replaceScene(second);
        sawOldScene = stage.runningScene() == first;
    });
    stage.keyReleased(kBackKeyCode);
    EXPECT_TRUE(sawOldScene);
    // No advance is needed: a request made between frames is carried out by the time keyReleased
    // returns, though not while the listener runs.
    EXPECT_EQ(stage.runningScene(), second);
}

TEST_F(StageTest, NotificationObserversDieWithTheirNode) {
    TraceScene* scene = TraceScene::create();
    stage.runScene(scene);
    Node* field = Node::create();
    scene->addChild(field);
    std::vector<float> heights;
    // The payload must be posted as a float, hence 216.0f below; any_cast throws for any other
    // type, a double included.
    stage.notifications().addObserver(scene, "keyboard shown",
                                      [&](const std::any& p) { heights.push_back(std::any_cast<float>(p)); });
    stage.notifications().addObserver(field, "keyboard shown",
                                      [&](const std::any&) { heights.push_back(-1); });
    stage.notifications().post("keyboard shown", 216.0f);
    field->removeFromParent();
    stage.notifications().post("keyboard hidden", 0.0f);
    stage.notifications().post("keyboard shown", 300.0f);
    // The first post reaches both observers, giving 216 and -1. The "keyboard hidden" post has no
    // observer, and the last one finds only the scene's, as the field is gone.
    EXPECT_EQ(heights, (std::vector<float>{216, -1, 300}));
}

TEST_F(StageTest, TeardownDestroysEverySceneAndNodeItHolds) {
    // Four ways for a stage to hold something: the scene it runs, the scene waiting to replace it,
    // a node handed to keepDetached, and a node that was created but never added anywhere.
    WeakRef<Node> running, pending, detached, floating;
    {
        Stage own;
        Scene* scene = Scene::create();
        own.runScene(scene);
        scene->addChild(Node::create());
        running = scene;
        Scene* next = Scene::create();
        pending = next;
        own.replaceScene(next);
        detached = Node::create();
        own.keepDetached(detached.get());
        floating = Node::create();
        // Keeps a bare pointer to the running scene. It is never followed, because this stage
        // advances no frame before it is destroyed.
        own.addFrameHook([node = running.get()](float) { node->setName("hook"); });
    }
    EXPECT_FALSE(running);
    EXPECT_FALSE(pending);
    EXPECT_FALSE(detached);
    EXPECT_FALSE(floating);
    // The inner stage was built while the fixture's own was alive, and its end must leave the
    // fixture's as the current one.
    EXPECT_EQ(Stage::currentOrNull(), &stage);
}
