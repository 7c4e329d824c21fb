/*
 * Feeds touches, typed text and editing keys straight into a Stage and checks who hears them. Pads
 * built by the fixture append their label and the touch phase to one shared log, so comparing that
 * log checks both the receivers and their order. Most tests need no frame, because the touch calls
 * reach the callbacks before they return. Frames are advanced only where a test depends on a
 * removed widget being destroyed, which happens at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probes.h"
#include "engine/core/Stage.h"
#include "engine/core/TextInputTarget.h"
#include "engine/core/WeakRef.h"

using namespace engine;
using probes::Pad;

namespace {

class InputTest : public ::testing::Test {
  protected:
    InputTest() { stage.runScene(scene); }

    // A pad that logs "<label> <phase>" for every touch phase it gets.
    Pad* addPad(Node* parent, Rect box, const std::string& label, int z = 0) {
        Pad* pad = Pad::create(box, label);
        // The label is captured by value because the parameter ends with this call, while the
        // callback runs later. The log is reached through the fixture, so lines from different
        // pads land in one sequence.
        pad->setTouchCallback([this, label](Widget*, TouchPhase phase) {
            log.push_back(label + " " + probes::phaseName(phase));
        });
        parent->addChild(pad, z);
        return pad;
    }
    // Both calls carry the same touch id, which is what ties the release to the widget that took
    // the press.
    void tap(Vec2 point) {
        stage.touchBegan(1, point);
        stage.touchEnded(1, point);
    }

    Stage stage;
    // Declared after the stage, so a Stage already exists when the scene is created. Both are
    // ready before the constructor body runs the scene.
    Scene* scene = Scene::create();
    std::vector<std::string> log;
};

}  // namespace

TEST_F(InputTest, FrontmostWidgetTakesTheTouchAndSwallowsIt) {
    addPad(scene, {0, 0, 100, 100}, "back", 0);
    addPad(scene, {50, 50, 100, 100}, "high z", 2);
    addPad(scene, {50, 50, 100, 100}, "later same z", 1);
    addPad(scene, {50, 50, 100, 100}, "earlier same z", 1);
    // The point (75, 75) lies in all four boxes, so z 2 wins over z 1 and z 0. The next point,
    // (25, 25), lies only in "back", since the others start at 50.
    tap({75, 75});
    tap({25, 25});
    EXPECT_EQ(log, (std::vector<std::string>{"high z began", "high z ended", "back began", "back ended"}));
}

TEST_F(InputTest, AmongEqualZTheLaterAddedIsInFront) {
    addPad(scene, {0, 0, 100, 100}, "first");
    addPad(scene, {0, 0, 100, 100}, "second");
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"second began", "second ended"}));
}

TEST_F(InputTest, ChildIsInFrontOfItsParentUnlessItsZIsNegative) {
    Pad* panel = addPad(scene, {0, 0, 200, 200}, "panel");
    addPad(panel, {0, 0, 50, 50}, "child");
    // This box covers 100 to 150 on both axes, so the tap at (110, 110) is inside it and inside
    // the panel. With a negative z it sits behind its parent, and the panel swallows the touch
    // first.
    addPad(panel, {100, 100, 50, 50}, "behind", -1);
    tap({10, 10});
    tap({110, 110});
    EXPECT_EQ(log, (std::vector<std::string>{"child began", "child ended", "panel began", "panel ended"}));
}

TEST_F(InputTest, NonSwallowingWidgetLetsTheTouchThroughToTheOneBehind) {
    addPad(scene, {0, 0, 100, 100}, "behind");
    Pad* overlay = addPad(scene, {0, 0, 100, 100}, "overlay");
    // The overlay was added last and is asked first. As it does not swallow, the pad behind also
    // becomes an owner of the touch, and each later phase goes to both, front one first.
    overlay->setSwallowTouches(false);
    tap({10, 10});
    EXPECT_EQ(log,
              (std::vector<std::string>{"overlay began", "behind began", "overlay ended", "behind ended"}));
}

TEST_F(InputTest, HiddenAncestorsDisabledWidgetsAndPlainNodesDoNotTakeTouches) {
    addPad(scene, {0, 0, 100, 100}, "target");
    Node* hiddenGroup = Node::create();
    hiddenGroup->setVisible(false);
    scene->addChild(hiddenGroup, 5);
    addPad(hiddenGroup, {0, 0, 100, 100}, "under hidden");
    Pad* disabled = addPad(scene, {0, 0, 100, 100}, "disabled", 6);
    disabled->setTouchEnabled(false);
    Node* picture = Node::create();  // a sprite or a label: it covers the area but takes nothing
    picture->setContentSize({100, 100});
    scene->addChild(picture, 7);
    // The candidates at z 7, 6 and 5 all lie in front of the target at z 0. Each is passed over
    // for a different reason, and none of them may swallow the touch on the way.
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"target began", "target ended"}));
}

TEST_F(InputTest, ReleaseOutsideCancelsAndMovesGoToTheOwner) {
    addPad(scene, {0, 0, 100, 100}, "pad");
    addPad(scene, {200, 0, 100, 100}, "other");
    stage.touchBegan(3, {50, 50});
    stage.touchMoved(3, {250, 50});  // dragged onto another widget: still ours
    // The pad ends at x = 100, so a release at x = 250 is reported to it as canceled instead of
    // ended. "other" contains that point but hears nothing, because it did not get the press.
    stage.touchEnded(3, {250, 50});
    stage.touchBegan(4, {50, 50});
    stage.touchCancelled(4, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"pad began", "pad moved", "pad canceled", "pad began",
                                             "pad canceled"}));
}

TEST_F(InputTest, TouchOnNothingGoesNowhere) {
    addPad(scene, {0, 0, 100, 100}, "pad");
    stage.touchBegan(1, {300, 300});
    // The owner is settled when the touch begins. Moving onto the pad afterwards does not give it
    // the touch, so neither the move nor the release is logged.
    stage.touchMoved(1, {50, 50});
    stage.touchEnded(1, {50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, HandlerMayRemoveItsOwnWidgetAndReplaceTheScene) {
    Pad* button = addPad(scene, {0, 0, 100, 100}, "button");
    WeakRef<Pad> ref = button;
    Scene* next = Scene::create();
    button->setTouchCallback([&](Widget* sender, TouchPhase phase) {
        // The callback also runs for the press. Without this check the widget would be removed
        // before the release that the test is about.
        if (phase != TouchPhase::Ended) return;
        // The scene's hold on the button ends here while the button's own callback is still
        // running. The sender must stay usable for the lines below, which the description in the
        // log proves.
        sender->removeFromParent();
        stage.replaceScene(next);
        log.push_back(std::string(sender->describeText()) + " still readable");
    });
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"button still readable"}));
    // The new scene is already the running one, although no frame has passed since the handler
    // asked for it.
    EXPECT_EQ(stage.runningScene(), next);
    EXPECT_TRUE(ref);  // until the end of the frame
    stage.advance(Stage::kTestFrame);
    EXPECT_FALSE(ref);
}

TEST_F(InputTest, OwnerRemovedBeforeTheTouchEndsHearsNothingMore) {
    Pad* pad = addPad(scene, {0, 0, 100, 100}, "pad");
    stage.touchBegan(1, {10, 10});
    pad->removeFromParent();
    // This frame destroys the pad while touch 1 is still down. The release must then find no
    // owner, and the pad gets no canceled phase either.
    stage.advance(Stage::kTestFrame);
    stage.touchEnded(1, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"pad began"}));
}

// Keeps touches to its own box for everything inside it, like a scrolling list.
class ClipPad : public Pad {
  public:
    static ClipPad* create(Rect box) {
        auto* pad = track(new ClipPad());
        pad->setPosition(box.origin);
        pad->setContentSize(box.size);
        return pad;
    }
    // The point comes in world coordinates, so it is compared with the world box and not with the
    // local content size.
    bool passesTouchesToChildren(Vec2 worldPoint) const override {
        return worldBoundingBox().contains(worldPoint);
    }
};

TEST_F(InputTest, ClippingNodeHidesItsChildrenOutsideItsClip) {
    ClipPad* list = ClipPad::create({0, 0, 100, 100});
    scene->addChild(list);
    // The row spans y 80 to 140 and the clip ends at 100. The tap at y 90 is inside both. The tap
    // at y 130 is inside the row but outside the clip, so it falls to "below", which starts at y
    // 120.
    addPad(list, {0, 80, 100, 60}, "row");  // half of the row is scrolled out of the clip
    addPad(scene, {0, 120, 100, 100}, "below", -1);
    tap({50, 90});
    tap({50, 130});
    EXPECT_EQ(log, (std::vector<std::string>{"row began", "row ended", "below began", "below ended"}));
}

TEST_F(InputTest, TouchTargetsAreListedFrontToBackUpToTheFirstSwallower) {
    Pad* bottom = addPad(scene, {0, 0, 100, 100}, "bottom");
    Pad* middle = addPad(scene, {0, 0, 100, 100}, "middle");
    Pad* top = addPad(scene, {0, 0, 100, 100}, "top");
    top->setSwallowTouches(false);
    // "top" is listed but lets the search go on, and "middle" swallows and closes the list, so
    // "bottom" is left out.
    EXPECT_EQ(stage.touchTargetsAt({10, 10}), (std::vector<Widget*>{top, middle}));
    (void)bottom;
}

namespace {

class FakeField : public TextInputTarget {
  public:
    void insertText(const std::string& text) override { typed += text; }
    // Keys are written into the same string as the text, so one comparison checks their order as
    // well.
    void editingKey(EditingKey key) override { typed += key == EditingKey::Backspace ? "<bs>" : "<enter>"; }
    std::string typed;
};

}  // namespace

TEST_F(InputTest, TypedTextGoesToTheFocusedFieldWhileItsNodeRuns) {
    FakeField field;
    Node* fieldNode = Node::create();
    scene->addChild(fieldNode);
    stage.textInput("lost");
    // The focus pairs the field with a node in the running scene. The field itself is a local
    // object, so it can still be read after that node has gone.
    stage.setTextInputFocus(&field, fieldNode);
    stage.textInput("12");
    stage.editingKey(EditingKey::Backspace);
    stage.editingKey(EditingKey::Enter);
    fieldNode->removeFromParent();  // its end clears the focus
    stage.textInput("late");
    EXPECT_EQ(field.typed, "12<bs><enter>");
    EXPECT_EQ(stage.textInputFocus(), nullptr);
}
