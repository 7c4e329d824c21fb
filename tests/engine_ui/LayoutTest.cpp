/*
 * Places widgets in linear layouts, sends touches through panels and records what a clipped panel
 * draws. The y axis points up, so a vertical layout fills from its top edge down with falling y
 * values. The placement tests read boxes straight after addChild(), with no frame advanced, so
 * positions must be up to date by then. The other tests run on UiFixture and count presses or
 * compare renderer calls in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The parameter is set before the caller adds the box to a parent, so it is there when the box is
// placed. The default puts a widget at the top left.
Layout* box(Size size, const LayoutParameter& parameter = {}) {
    Layout* layout = Layout::create();
    layout->setContentSize(size);
    layout->setLayoutParameter(parameter);
    return layout;
}

}  // namespace

TEST(LinearLayout, PlacesWidgetsByMarginsAndGravity) {
    Stage stage;
    struct Case {
        LayoutType type;
        LayoutParameter parameter;
        Rect first, second;
    };
    // Two 40 x 30 widgets in a 200 x 100 layout.
    const Case cases[] = {
        {LayoutType::Vertical, {}, {0, 70, 40, 30}, {0, 40, 40, 30}},
        {LayoutType::Vertical, {Gravity::Right, {0, 5, 10, 5}}, {150, 65, 40, 30}, {150, 25, 40, 30}},
        {LayoutType::Vertical, {Gravity::CenterHorizontal, {}}, {80, 70, 40, 30}, {80, 40, 40, 30}},
        {LayoutType::Horizontal, {}, {0, 70, 40, 30}, {40, 70, 40, 30}},
        {LayoutType::Horizontal, {Gravity::CenterVertical, {5, 0, 5, 0}}, {5, 35, 40, 30}, {55, 35, 40, 30}},
        {LayoutType::Horizontal, {Gravity::Bottom, {0, 0, 0, 8}}, {0, 8, 40, 30}, {40, 8, 40, 30}},
    };
    // Margins run left, top, right, bottom. In the second case x is 200 - 10 - 40 = 150 and y is
    // 100 - 5 - 30 = 65. Margins between neighbours add up, so the next y is 65 - 5 - 5 - 30 = 25.
    for (const auto& c : cases) {
        Layout* layout = box({200, 100});
        layout->setLayoutType(c.type);
        Layout* first = box({40, 30}, c.parameter);
        Layout* second = box({40, 30}, c.parameter);
        layout->addChild(first);
        layout->addChild(second);
        EXPECT_EQ(first->boundingBox(), c.first) << int(c.parameter.gravity);
        EXPECT_EQ(second->boundingBox(), c.second) << int(c.parameter.gravity);
    }
}

TEST(LinearLayout, AnchoredAndScaledWidgetsArePlacedByTheirBox) {
    Stage stage;
    Layout* row = box({300, 75});
    row->setLayoutType(LayoutType::Horizontal);
    Layout* centred = box({40, 30}, {Gravity::CenterVertical, {5, 0, 5, 0}});
    centred->setAnchorPoint({0.5f, 0.5f});
    centred->setScale(2);
    row->addChild(centred);
    // The scaled box is 80 x 60, so centring gives (75 - 60) / 2 = 7.5, and the left margin of 5
    // applies to the box's edge, not to its anchor.
    EXPECT_EQ(centred->boundingBox(), Rect(5, 7.5f, 80, 60));
    Node* sprite = Node::create();
    sprite->setPosition(250, 10);
    row->addChild(sprite);
    EXPECT_EQ(sprite->position(), Vec2(250, 10));  // not a widget: left where it was put
}

using LayoutTouchTest = UiFixture;

TEST_F(LayoutTouchTest, TouchEnabledLayoutSwallowsEveryTouchInsideIt) {
    int pressed = 0;
    Button* beneath = Button::create("wide.png");
    beneath->setPosition(240, 200);
    // Adds 1 for Ended and 0 for other phases, so a cancelled press does not count.
    beneath->setTouchCallback([&](Widget*, TouchPhase phase) { pressed += phase == TouchPhase::Ended; });
    scene->addChild(beneath, 1);
    Layout* panel = box({300, 300});
    panel->setPosition(100, 100);
    panel->setBackgroundType(BackgroundType::Solid);
    panel->setBackgroundColor({158, 158, 158});
    // The panel covers 100 to 400 both ways, and its order of 3 puts it above the button at 1.
    scene->addChild(panel, 3);

    tapAt({240, 200});
    EXPECT_EQ(pressed, 1);  // touch off: the panel lets touches through
    panel->setTouchEnabled(true);
    tapAt({240, 200});
    EXPECT_EQ(pressed, 1);
    panel->setVisible(false);
    tapAt({240, 200});
    EXPECT_EQ(pressed, 2);
}

TEST_F(LayoutTouchTest, ClippingLayoutKeepsTouchesOutsideItFromItsChildren) {
    int pressed = 0;
    Layout* panel = box({100, 100});
    panel->setPosition(100, 100);
    Button* overhanging = Button::create("wide.png");
    overhanging->setPosition(100, 50);  // its right half sticks out of the panel
    overhanging->setTouchCallback([&](Widget*, TouchPhase phase) { pressed += phase == TouchPhase::Ended; });
    panel->addChild(overhanging);
    scene->addChild(panel);

    // The button is centred on (200, 150) and spans x 150 to 250, while the panel ends at 200: 230
    // is on the button only, 190 on both.
    tapAt({230, 150});
    EXPECT_EQ(pressed, 1);
    panel->setClippingEnabled(true);
    tapAt({230, 150});
    EXPECT_EQ(pressed, 1);
    tapAt({190, 150});
    EXPECT_EQ(pressed, 2);
}

namespace {

// Writes what a frame asks of the renderer, one word a call.
class RecordingRenderer : public Renderer {
  public:
    // The stage takes over the renderer, so the words go into a list the test keeps. That list
    // must last as long as frames are drawn.
    explicit RecordingRenderer(std::vector<std::string>& calls) : calls_(calls) {}
    void drawTriangles(const Texture* texture, BlendMode, std::span<const Vertex>,
                       std::span<const uint16_t>) override {
        calls_.push_back(texture ? "picture" : "solid");
    }
    void beginClipMask() override { calls_.push_back("mask"); }
    void endClipMask(bool inverted) override { calls_.push_back(inverted ? "inverted" : "clip"); }
    void popClip() override { calls_.push_back("pop"); }

  private:
    std::vector<std::string>& calls_;
};

}  // namespace

TEST_F(LayoutTouchTest, ClippingLayoutDrawsItsBackgroundAndChildrenInsideItsClip) {
    std::vector<std::string> calls;
    stage.setRenderer(std::make_unique<RecordingRenderer>(calls));
    Layout* panel = box({100, 100});
    panel->setClippingEnabled(true);
    panel->setBackgroundType(BackgroundType::Solid);
    panel->addChild(Button::create("wide.png"));
    scene->addChild(panel);
    stage.advance(Stage::kTestFrame);
    // The first solid is the mask's shape, drawn between mask and clip. The second is the
    // background, followed by the button's picture; pop ends the clip after both.
    std::vector<std::string> expected{"mask", "solid", "clip", "solid", "picture", "pop"};
    EXPECT_EQ(calls, expected);
}
