/*
 * Checks the node tree without a screen: child order and lookup, transforms, cascading colour and
 * opacity, drawing order, lifetime and cleanup. Nodes are built by hand and questioned directly,
 * and trace nodes supply labels and a draw log where order matters. A node that nobody holds lives
 * until the frame ends, so tests that never advance the stage can use bare pointers. Tests that do
 * advance it retain their parentless nodes or put them in a running scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Probes.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Stage.h"
#include "engine/core/WeakRef.h"

using namespace engine;
using probes::TraceNode;

namespace {

class NodeTest : public ::testing::Test {
  protected:
    Stage stage;
};

// The tolerance absorbs the rounding of float rotation and scaling, and each axis is checked apart
// so that a failure names the one that is off.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Reads the labels in stored child order, so it needs children whose describeText tells them
// apart, such as trace nodes.
std::vector<std::string> labelsOf(const Node* parent) {
    std::vector<std::string> labels;
    for (Node* child : parent->children()) labels.push_back(child->describeText());
    return labels;
}

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertionAndReorderingGoesAfterEquals) {
    Node* root = Node::create();
    root->addChild(TraceNode::create(nullptr, "a"), 1);
    root->addChild(TraceNode::create(nullptr, "b"), -1);
    root->addChild(TraceNode::create(nullptr, "c"), 1);
    root->addChild(TraceNode::create(nullptr, "d"), 0);
    root->addChild(TraceNode::create(nullptr, "e"), -1);
    EXPECT_EQ(labelsOf(root), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    // Index 0 is "b", as z -1 sorts first and "b" was added before "e". Its new z equals that of
    // "a" and "c", and it lands after both although it was added before "c".
    root->children()[0]->setLocalZOrder(1);  // "b" joins z 1, behind nothing of its z
    EXPECT_EQ(labelsOf(root), (std::vector<std::string>{"e", "d", "a", "c", "b"}));
}

TEST_F(NodeTest, ChildByTagAndNameFindTheFirstDirectChildOnly) {
    Node* root = Node::create();
    Node* first = TraceNode::create(nullptr, "first");
    Node* second = TraceNode::create(nullptr, "second");
    Node* grandchild = Node::create();
    // Both children get tag 7, and their z values put them in the opposite order to that of
    // adding. This tells a search in child order from one in order of insertion.
    root->addChild(first, 5, 7);
    root->addChild(second, 0, 7);  // drawn before `first`, so it is the first match in child order
    first->addChild(grandchild, 0, 9);
    grandchild->setName("deep");
    EXPECT_EQ(root->childByTag(7), second);
    EXPECT_EQ(root->childByTag(9), nullptr);
    EXPECT_EQ(root->childByName("deep"), nullptr);
    EXPECT_EQ(first->childByName("deep"), grandchild);
}

TEST_F(NodeTest, AddChildRefusesCyclesAndSecondParents) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    c->addChild(a);  // would make a cycle
    a->addChild(a);
    Node* other = Node::create();
    other->addChild(c);  // already has a parent
    // Each refused call must leave the tree as it was: "a" stays a root, "c" stays under "b", and
    // "other" stays empty.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(other->childCount(), 0u);
}

struct TransformCase {
    const char* name;
    // Anchors are fractions of the content size, so {0.5, 0.5} is the centre and {1, 0} the lower
    // right corner.
    Vec2 parentAnchor;
    Vec2 anchor;
    Vec2 scale;
    float rotation;
    // Measured from the lower left corner of the child's content, whatever its anchor is.
    Vec2 localPoint;
    Vec2 expectedWorld;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failures
// instead of raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

// Parent at (100, 50), 200 x 100; child at (20, 10), 40 x 20, inside it.
TEST_P(NodeTransformTest, MapsNodePointsToTheWorldAndBack) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint(c.parentAnchor);
    // A position places the anchor, so the anchor's offset is added to keep the lower left corner
    // at (100, 50). A centred anchor gives 100 + 0.5 * 200 = 200 and 50 + 0.5 * 100 = 100.
    parent->setPosition(100 + c.parentAnchor.x * 200, 50 + c.parentAnchor.y * 100);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint(c.anchor);
    child->setPosition(20, 10);
    child->setScaleX(c.scale.x);
    child->setScaleY(c.scale.y);
    child->setRotation(c.rotation);
    parent->addChild(child);

    expectNear(child->convertToWorldSpace(c.localPoint), c.expectedWorld);
    // The inverse is checked with the expected point and not with the result above, so an error in
    // one direction cannot hide a matching error in the other.
    expectNear(child->convertToNodeSpace(c.expectedWorld), c.localPoint);
}

// A local point is taken relative to the anchor, scaled, rotated, then moved by (120, 60), the
// child's position in the world. For "scaled", (10, 10) becomes (20, 30) and lands on (140, 90).
// For "mirrored", the anchor is at x = 40, so the point 0 is -40 from it, flips to +40 and lands
// on 160. The names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"plain", {0, 0}, {0, 0}, {1, 1}, 0, {0, 0}, {120, 60}},
        // The parent's anchor moves the parent, not the space its children are placed in.
        TransformCase{"parentAnchorCentred", {0.5f, 0.5f}, {0, 0}, {1, 1}, 0, {0, 0}, {120, 60}},
        TransformCase{"anchorCentred", {0, 0}, {0.5f, 0.5f}, {1, 1}, 0, {20, 10}, {120, 60}},
        TransformCase{"scaled", {0, 0}, {0, 0}, {2, 3}, 0, {10, 10}, {140, 90}},
        // Clockwise: the node's +x axis turns to point down.
        TransformCase{"rotatedClockwise", {0, 0}, {0, 0}, {1, 1}, 90, {10, 0}, {120, 50}},
        TransformCase{"rotatedAboutCentre", {0, 0}, {0.5f, 0.5f}, {1, 1}, 90, {40, 10}, {120, 40}},
        TransformCase{"notWrapped", {0, 0}, {0, 0}, {1, 1}, 450, {10, 0}, {120, 50}},
        TransformCase{"mirrored", {0, 0}, {1, 0}, {-1, 1}, 0, {0, 0}, {160, 60}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(NodeTest, RotationIsKeptAsGivenAndBoundingBoxHoldsTheRotatedContent) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    // 450 degrees is a full turn and a quarter. The getter must return 450, while the box is that
    // of a quarter turn: 40 x 20 becomes 20 x 40 about (100, 100), so it starts at (90, 80).
    node->setRotation(450);
    EXPECT_EQ(node->rotation(), 450);
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 90, 1e-3);
    EXPECT_NEAR(box.minY(), 80, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(NodeTest, OpacityAndTintCascadeOnlyFromParentsThatCascade) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(128);
    root->setColor({255, 0, 128});
    middle->setOpacity(128);
    leaf->setColor({128, 255, 255});

    // No cascade is on yet, so the leaf shows its own full opacity although both nodes above it
    // are half transparent.
    EXPECT_EQ(leaf->displayedOpacity(), 255);
    EXPECT_EQ(middle->displayedOpacity(), 128);

    middle->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->displayedOpacity(), 128);  // middle passes its own, not root's (root does not cascade)

    root->setCascadeOpacityEnabled(true);
    // Now root passes 128 to middle, which shows 128 * 128 / 255, about 64, and hands that on to
    // the fully opaque leaf.
    EXPECT_EQ(leaf->displayedOpacity(), 64);

    root->setCascadeColorEnabled(true);
    // Root's tint reaches the leaf only if both steps cascade. Channel by channel, 255 * 128 / 255
    // = 128, 0 * 255 / 255 = 0 and 128 * 255 / 255 = 128.
    middle->setCascadeColorEnabled(true);
    EXPECT_EQ(leaf->displayedColor(), (Color3B{128, 0, 128}));
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstThenTheNodeThenTheRestAndSkipsHiddenSubtrees) {
    std::vector<std::string> log;
    TraceNode* root = TraceNode::create(&log, "root");
    TraceNode* front = TraceNode::create(&log, "front");
    TraceNode* back = TraceNode::create(&log, "back");
    TraceNode* hidden = TraceNode::create(&log, "hidden");
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    hidden->addChild(TraceNode::create(&log, "underHidden"));
    back->addChild(TraceNode::create(&log, "backChild"));
    hidden->setVisible(false);

    NullRenderer renderer;
    // The order rule holds at each level: "back" is drawn before its own child, and both come
    // before "root". "underHidden" is visible itself but is skipped along with its hidden parent.
    root->visit(renderer, Affine::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"back", "backChild", "root", "front"}));
}

TEST_F(NodeTest, UnclaimedNodesDieAtTheEndOfTheFrameAndWeakRefsSeeIt) {
    WeakRef<Node> floating = Node::create();
    Node* parent = Node::create();
    // The parent has no parent of its own, so without this hold it would be destroyed by the first
    // frame. The release at the end of the test balances it.
    parent->retain();
    WeakRef<Node> adopted = Node::create();
    parent->addChild(adopted.get());

    stage.advance(Stage::kTestFrame);
    EXPECT_FALSE(floating);
    EXPECT_TRUE(adopted);

    // Removed, it stays valid for the rest of the frame and can be taken again.
    Node* child = adopted.get();
    child->removeFromParent();
    EXPECT_TRUE(adopted);
    Node* newParent = Node::create();
    // The child was taken back within the frame in which it was removed. The new parent needs a
    // hold of its own to carry the child through the next frame.
    newParent->retain();
    newParent->addChild(child);
    stage.advance(Stage::kTestFrame);
    EXPECT_EQ(adopted.get(), child);

    newParent->release();  // the parent goes and takes its child with it
    stage.advance(Stage::kTestFrame);
    EXPECT_FALSE(adopted);
    parent->release();
}

TEST_F(NodeTest, RemovingWithCleanupStopsTheSubtreesWorkButWithoutCleanupKeepsIt) {
    Scene* scene = Scene::create();
    stage.runScene(scene);
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    Node* cleanedChild = Node::create();
    scene->addChild(kept);
    scene->addChild(cleaned);
    cleaned->addChild(cleanedChild);
    int keptTicks = 0, cleanedTicks = 0;
    kept->schedule("tick", [&](float) { ++keptTicks; });
    cleanedChild->schedule("tick", [&](float) { ++cleanedTicks; });

    // Stands in for the scene's hold while the node has no parent, and is given back at the end of
    // the test.
    kept->retain();
    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    EXPECT_FALSE(kept->isRunning());
    // Leaving the tree without cleanup stops the node from running but keeps its timer registered.
    // With cleanup, the timers of the whole removed subtree are dropped, here the one on the
    // child.
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_FALSE(cleanedChild->isScheduled("tick"));

    scene->addChild(kept);  // back in the running scene, its timer goes on
    // A timer scheduled without an interval fires once a frame, so three frames give three ticks.
    stage.advance(3 * Stage::kTestFrame);
    EXPECT_EQ(keptTicks, 3);
    EXPECT_EQ(cleanedTicks, 0);
    kept->release();
}
