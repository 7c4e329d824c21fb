/*
 * Checks the SceneDriver, which finds, taps, lists and dumps nodes on a Stage as a test script
 * would. The fixture builds one small scene: a panel holding a button, a label inside that button,
 * and a hidden node with the button's text. The tests share this tree, so its tags, positions and
 * z values appear again in the expected records and in the dump.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/core/Stage.h"
#include "engine/testing/SceneDriver.h"

using namespace engine;
using probes::Pad;
using probes::TraceNode;

namespace {

class SceneDriverTest : public ::testing::Test {
  protected:
    SceneDriverTest() {
        // The new scene takes this size, which the dump shows as its 480 x 800 box.
        stage.setFrameSize({480, 800});
        scene = Scene::create();
        stage.runScene(scene);
        Node* panel = Node::create();
        panel->setPosition(40, 100);
        panel->setContentSize({400, 300});
        // The arguments after the child are its z order and its tag, so the panel gets tag 12, the
        // first step of the tag paths used below.
        scene->addChild(panel, 0, 12);
        play = Pad::create({20, 20, 100, 40}, "Play");
        play->setTouchCallback([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended) ++plays;
        });
        panel->addChild(play, 0, 5);
        label = TraceNode::create(nullptr, "Coins: 25000");
        label->setName("coins");
        label->setPosition(10, 10);
        label->setContentSize({80, 20});
        play->addChild(label, 1, 3);
        hiddenCopy = TraceNode::create(nullptr, "Play");
        hiddenCopy->setVisible(false);
        // At z -1 this node comes before the panel in the walk, so a text search that ignored
        // visibility would return it instead of the button.
        scene->addChild(hiddenCopy, -1, 99);
    }

    Stage stage;
    // Built from the stage, so it must stay declared after it.
    SceneDriver driver{stage};
    Scene* scene = nullptr;
    Pad* play = nullptr;
    TraceNode* label = nullptr;
    TraceNode* hiddenCopy = nullptr;
    int plays = 0;
};

}  // namespace

TEST_F(SceneDriverTest, FindsNodesByTagPathNameAndVisibleText) {
    EXPECT_EQ(driver.findByTagPath("12/5/3"), label);
    EXPECT_EQ(driver.findByTagPath({12, 5}), play);
    EXPECT_EQ(driver.findByTagPath("12/7"), nullptr);
    // A step that is not a number gives null, just like a tag that no child has.
    EXPECT_EQ(driver.findByTagPath("12/x"), nullptr);
    EXPECT_EQ(driver.findByName("coins"), label);
    EXPECT_EQ(driver.findByText("Play"), play);  // the hidden copy is drawn first but not seen
    EXPECT_EQ(driver.findByText("Play", false), hiddenCopy);
    EXPECT_EQ(driver.findByText("Quit"), nullptr);
}

TEST_F(SceneDriverTest, TapReachesTheWidgetOrTheWidgetAroundALabel) {
    EXPECT_TRUE(driver.tap(play));
    // The label is a plain node and takes no touch, but its whole box lies inside the button, so
    // the tap counts as having reached it.
    EXPECT_TRUE(driver.tap(label));
    EXPECT_EQ(plays, 2);
}

TEST_F(SceneDriverTest, TapOnACoveredWidgetReportsThatItDidNotReachIt) {
    Pad* overlay = Pad::create({0, 0, 480, 800}, "overlay");
    // The overlay covers the whole frame and swallows touches. The driver has to report the miss,
    // or a script would believe that the button was pressed.
    scene->addChild(overlay, 10);
    EXPECT_FALSE(driver.tap(play));
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(driver.tap(nullptr));
}

TEST_F(SceneDriverTest, RecordsGiveWorldBoxesVisibilityAndTouchability) {
    auto records = driver.records();
    ASSERT_EQ(records.size(), 5u);
    // Walk order: scene, the hidden copy (z -1), panel, play, label.
    EXPECT_EQ(records[1].node, hiddenCopy);
    EXPECT_FALSE(records[1].visible);
    const NodeRecord& playRecord = records[3];
    EXPECT_EQ(playRecord.kind, "Pad");
    EXPECT_EQ(playRecord.tag, 5);
    // Parent ids are places in the same list: 2 is the panel and 3, further down, is the button.
    EXPECT_EQ(playRecord.parentId, 2);
    // The panel is at (40, 100) and the button at (20, 20) inside it, which gives (60, 120) in the
    // world.
    EXPECT_EQ(playRecord.box, (Rect{60, 120, 100, 40}));
    EXPECT_TRUE(playRecord.touchable);
    EXPECT_EQ(records[4].parentId, 3);
    EXPECT_FALSE(records[4].touchable);  // a label: the tap reaches the button, not the label

    play->setTouchEnabled(false);
    // The list is taken afresh, since touchability is worked out when records() is called.
    EXPECT_FALSE(driver.records()[3].touchable);
}

TEST_F(SceneDriverTest, DumpShowsTheTreeIndentedWithItsState) {
    std::string dump = driver.dump();
    // The whole text is compared, so a change of spacing, field order or number format fails here.
    // Tags, names, texts and flags are printed only for nodes that have them.
    EXPECT_EQ(dump,
              "Scene #0 box=(0.0,0.0 480.0x800.0)\n"
              "  Node #1 tag=99 text=\"Play\" box=(0.0,0.0 0.0x0.0) hidden\n"
              "  Node #2 tag=12 box=(40.0,100.0 400.0x300.0)\n"
              "    Pad #3 tag=5 text=\"Play\" box=(60.0,120.0 100.0x40.0) touchable\n"
              "      Node #4 tag=3 name=\"coins\" text=\"Coins: 25000\" box=(70.0,130.0 80.0x20.0)\n");
}

TEST_F(SceneDriverTest, BackKeyAndTimeGoThroughTheStage) {
    int backs = 0;
    // The comparison adds 1 for the back key and 0 for another code, so other keys would not be
    // counted.
    stage.addKeyListener(scene, [&](int code) { backs += code == kBackKeyCode; });
    driver.pressBack();
    driver.advance(0.5);
    EXPECT_EQ(backs, 1);
    EXPECT_NEAR(stage.time(), 0.5, 1e-9);
}
