// The UI builders' recipes on a headless stage, and the short form of amounts.

#include <gtest/gtest.h>

#include <climits>

#include "app/Utilities.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

namespace {

struct Amount {
    int number;
    const char* shown;
};

class SuffixNumber : public ::testing::TestWithParam<Amount> {};

TEST_P(SuffixNumber, ShortensAsTheMenuShowsIt) {
    EXPECT_EQ(Utilities::suffixNumber(GetParam().number), GetParam().shown);
}

// One decimal is kept and a trailing .0 dropped: 1000 gives 1K. A tie rounds away from zero, so
// 1250, or 1.25K, gives 1.3K. The unit is chosen before rounding: 999950 is 999.95K and becomes
// 1000K, not 1M. INT_MIN is listed because its negation does not fit an int.
INSTANTIATE_TEST_SUITE_P(Amounts, SuffixNumber,
                         ::testing::Values(Amount{0, "0"}, Amount{999, "999"}, Amount{1000, "1K"},
                                           Amount{1500, "1.5K"}, Amount{1250, "1.3K"}, Amount{25000, "25K"},
                                           Amount{1234567, "1.2M"}, Amount{999950, "1000K"},
                                           Amount{-1500, "-1.5K"}, Amount{-999, "-999"},
                                           Amount{INT_MAX, "2.1G"}, Amount{INT_MIN, "-2.1G"}));

// Builds a scene with a 480 by 320 layout on a stage that draws nothing, so the recipes can be
// checked through the positions, styles and tree they produce.
class Recipes : public ::testing::Test {
  protected:
    Recipes() {
        // The root has to be set before a test creates anything from a picture name, since the
        // names used here are relative to it.
        engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
        stage.setRenderer(std::make_unique<engine::NullRenderer>());
        scene = engine::Scene::create();
        layout = engine::ui::Layout::create();
        layout->setContentSize({480, 320});
        scene->addChild(layout);
        stage.runScene(scene);
        tools = Utilities::create();
        scene->addChild(tools);
    }

    // The picture's size in points, as the recipes see it.
    static engine::Size pictureSize(const std::string& picture) {
        // The sprite serves just for measuring and is not added to the tree. Expected positions
        // computed from it follow the picture files if those change size.
        return engine::Sprite::create(picture)->contentSize();
    }

    // Declared before driver, which is constructed from a reference to it.
    engine::Stage stage;
    engine::Scene* scene = nullptr;
    engine::ui::Layout* layout = nullptr;
    Utilities* tools = nullptr;
    engine::SceneDriver driver{stage};
};

// Returns the first direct child that is a T or derived from it, without looking at grandchildren,
// or null when there is none. T cannot be deduced from the argument, so callers name it.
template <class T>
T* childOfKind(engine::Node* parent) {
    for (engine::Node* child : parent->children()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

TEST_F(Recipes, IconAndLabelButtonPlacesTheIconThenTheLabelAfterIt) {
    engine::ui::Button* button =
        tools->addButtonWithLabelInLayout("button2.png", "coin.png", "PLAY", "fonts/Arial Bold.ttf", 20,
                                          {240, 160}, {255, 255, 0}, {}, nullptr, layout, 3);
    const engine::Size W = pictureSize("button2.png");
    const engine::Size icon = pictureSize("coin.png");
    auto* image = childOfKind<engine::ui::ImageView>(button);
    auto* label = childOfKind<engine::Label>(button);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(button->parent(), layout);
    EXPECT_EQ(button->localZOrder(), 3);
    EXPECT_TRUE(button->isTouchEnabled());
    // The icon starts at 7.5% of the button's width and the label 15 points after the icon's right
    // edge. With a button 200 wide and an icon 40 wide that is 15 for the icon and 15 + 40 + 15 =
    // 70 for the label. Subtracting half the height centres both vertically, as their positions
    // mark the lower left corner.
    EXPECT_NEAR(image->position().x, 0.075f * W.width, 0.01);
    EXPECT_NEAR(image->position().y, W.height / 2 - icon.height / 2, 0.01);
    EXPECT_NEAR(label->position().x, 0.075f * W.width + icon.width + 15, 0.01);
    EXPECT_NEAR(label->position().y, W.height / 2 - label->contentSize().height / 2, 0.01);
    EXPECT_EQ(label->string(), "PLAY");
    EXPECT_EQ(label->style().alignment, engine::TextAlignment::Right);
    EXPECT_EQ(label->style().verticalAlignment, engine::VerticalAlignment::Center);
    // The recipe takes a colour without alpha, and the label has to come out fully opaque.
    EXPECT_EQ(label->style().color, (engine::Color4B{255, 255, 0, 255}));
}

TEST_F(Recipes, ReturnLabelButtonUsesItsOwnPlaceAndGapAndTagsTheLabel) {
    engine::Label* label =
        tools->addButtonWithReturnLabel("button2.png", "coin.png", "25K", "fonts/Arial Bold.ttf", 18,
                                        {240, 160}, {255, 255, 255}, {}, nullptr, layout, 1, false, 77);
    // This recipe returns the label instead of the button, so the button is reached as the label's
    // parent.
    auto* button = dynamic_cast<engine::ui::Button*>(label->parent());
    ASSERT_NE(button, nullptr);
    const engine::Size W = pictureSize("button2.png");
    const engine::Size icon = pictureSize("coin.png");
    auto* image = childOfKind<engine::ui::ImageView>(button);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(button->childByTag(77), label);
    // Here the icon starts at 11% of the width and the gap is 7 points. The same 200 wide button
    // and 40 wide icon would give 22 and 22 + 40 + 7 = 69.
    EXPECT_NEAR(image->position().x, 0.11f * W.width, 0.01);
    EXPECT_NEAR(label->position().x, 0.11f * W.width + icon.width + 7, 0.01);
    EXPECT_EQ(label->style().alignment, engine::TextAlignment::Left);
    EXPECT_EQ(label->style().verticalAlignment, engine::VerticalAlignment::Top);
}

TEST_F(Recipes, EmptyTextCentresTheIconAndLeavesAnEmptyLabel) {
    engine::ui::Button* button = tools->addButtonWithLabelInLayout(
        "button2.png", "coin.png", "", "fonts/Arial Bold.ttf", 20, {240, 160}, {}, {}, nullptr, layout, 0);
    const engine::Size W = pictureSize("button2.png");
    const engine::Size icon = pictureSize("coin.png");
    auto* image = childOfKind<engine::ui::ImageView>(button);
    auto* label = childOfKind<engine::Label>(button);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(label, nullptr);
    // Without text the 7.5% margin no longer applies and the icon sits in the middle: (200 - 40) /
    // 2 = 80 for the sizes used above. The label is still created, so code that looks for it finds
    // one.
    EXPECT_NEAR(image->position().x, W.width / 2 - icon.width / 2, 0.01);
    EXPECT_NEAR(image->position().y, W.height / 2 - icon.height / 2, 0.01);
    EXPECT_EQ(label->string(), "");
}

TEST_F(Recipes, ReturnLabelButtonIgnoresTouchesUntilItsCallerEnablesThem) {
    int ended = 0;
    engine::Label* label = tools->addButtonWithReturnLabel(
        "button2.png", "coin.png", "GO", "fonts/Arial Bold.ttf", 18, {240, 160}, {}, {},
        [&](engine::Widget*, engine::TouchPhase phase) { ended += phase == engine::TouchPhase::Ended; },
        layout, 1, false, 5);
    auto* button = dynamic_cast<engine::ui::Button*>(label->parent());
    ASSERT_NE(button, nullptr);
    stage.advance(1.0 / 60);
    // The callback is already attached at this point, so a count of zero shows that the disabled
    // touch flag alone holds it back.
    driver.tap(button);
    EXPECT_EQ(ended, 0);
    // The same tap now reaches the callback that was passed at creation; nothing else has to be
    // connected.
    button->setTouchEnabled(true);
    EXPECT_TRUE(driver.tap(button));
    EXPECT_EQ(ended, 1);
}

TEST_F(Recipes, PlainButtonsCarryTheirTitleAndReactToTouches) {
    int ended = 0;
    // Counting the Ended phase alone makes a complete tap add exactly one, whatever other phases
    // it reports.
    auto callback = [&](engine::Widget*, engine::TouchPhase phase) {
        ended += phase == engine::TouchPhase::Ended;
    };
    engine::ui::Button* plain = tools->addButton("button2.png", "OK", "fonts/Arial Bold.ttf", 22, {100, 100},
                                                 {10, 20, 30}, {}, callback, scene, 2);
    engine::ui::Button* inLayout =
        tools->addButtonInLayout("button2.png", "YES", "fonts/Arial Bold.ttf", 22, {300, 100}, {200, 100, 50},
                                 {}, callback, layout, 2);
    // The two recipes put the colour in different places: addButton colours the title, while
    // addButtonInLayout tints the button itself.
    EXPECT_EQ(plain->titleText(), "OK");
    EXPECT_EQ(plain->titleColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(plain->titleFontSize(), 22);
    EXPECT_EQ(inLayout->titleAlignment(), engine::TextAlignment::Right);
    EXPECT_EQ(inLayout->color(), (engine::Color3B{200, 100, 50}));
    EXPECT_TRUE(inLayout->isScale9Enabled());
    stage.advance(1.0 / 60);
    EXPECT_TRUE(driver.tap(plain));
    EXPECT_TRUE(driver.tap(inLayout));
    // Both buttons share the callback, so one tap on each gives two.
    EXPECT_EQ(ended, 2);
}

TEST(WholeFontSize, CutsTowardsZeroAndNothingMore) {
    const struct {
        float size;
        // -3.7 gives -3, where rounding down would give -4. 1e12 does not fit an int, and
        // converting it directly would be undefined behaviour, so the result is held at the
        // largest int.
        int whole;
    } cases[] = {{24.9f, 24}, {24.0f, 24}, {0.5f, 0}, {-3.7f, -3}, {1500.6f, 1500}, {1e12f, 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::wholeFontSize(c.size), c.whole) << c.size;
}

TEST_F(Recipes, TextFieldCutsItsFontSizeAndShowsThePlaceholderWhenEmpty) {
    engine::ui::TextField* empty = tools->addTextFieldInLayout("Enter name", "", "fonts/Arial Bold.ttf",
                                                               24.9f, {0, 0, 0}, {240, 200}, layout, 1);
    EXPECT_EQ(empty->fontSize(), 24);
    // The placeholder is what the field shows, not what it contains: text() stays empty, so a
    // caller can tell that nothing was entered.
    EXPECT_EQ(empty->describeText(), "Enter name");
    EXPECT_EQ(empty->text(), "");

    engine::ui::TextField* filled = tools->addTextFieldInLayout("Enter name", "Ann", "fonts/Arial Bold.ttf",
                                                                18, {0, 0, 0}, {240, 100}, layout, 1);
    EXPECT_EQ(filled->text(), "Ann");
    EXPECT_EQ(filled->describeText(), "Ann");
}

TEST_F(Recipes, ProgressRingIsClippedAndFoundAgainByItsTag) {
    engine::Sprite* holder = tools->addSprite("user.png", {240, 160}, scene, 1);
    // The second picture becomes the ring. The arguments after it are the direction, the
    // percentage, the position, the size, the parent and the z-order.
    engine::ProgressTimer* ring =
        tools->addProgressRadialInLayout("user.png", "coin.png", true, 40, {10, 20}, {60, 30}, holder, 4);
    // The ring is not a direct child of holder. A clipping node stands between them and carries
    // the tag, the position and the z-order, so a later lookup goes through that node.
    auto* clip = dynamic_cast<engine::ClippingNode*>(holder->childByTag(Utilities::kProgressClipTag));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(ring->parent(), clip);
    EXPECT_EQ(clip->localZOrder(), 4);
    EXPECT_EQ(clip->position(), (engine::Vec2{10, 20}));
    EXPECT_EQ(ring->type(), engine::ProgressTimer::Type::Radial);
    EXPECT_TRUE(ring->isReverseDirection());
    EXPECT_FLOAT_EQ(ring->percentage(), 40);
    // Ring and stencil both span the asked size, whatever their pictures' sizes.
    const engine::Size bar = pictureSize("coin.png");
    // The size is reached by scaling, so scale times natural size gives the asked span: a picture
    // 20 wide would need a scale of 3 to fill 60.
    EXPECT_NEAR(ring->scaleX() * bar.width, 60, 0.01);
    EXPECT_NEAR(ring->scaleY() * bar.height, 30, 0.01);
    engine::Node* stencil = clip->stencil();
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->opacity(), 0);
    EXPECT_NEAR(stencil->scaleX() * stencil->contentSize().width, 60, 0.01);
    EXPECT_NEAR(stencil->scaleY() * stencil->contentSize().height, 30, 0.01);
    EXPECT_EQ(stencil->parent(), clip) << "the stencil is the clipping node's child as well";
    // The comparison also fixes the order, with the stencil added before the ring.
    EXPECT_EQ(clip->children(), (std::vector<engine::Node*>{stencil, ring}));
}

}  // namespace
