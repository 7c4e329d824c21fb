/*
 * Sends touches to buttons on a stage and checks their size, look and reported phases. addButton()
 * hooks its button to one event list in the fixture, so a test taps or drives the stage directly
 * and then compares the recorded phases in order. The expected numbers rest on wide.png being 100
 * x 40 and square.png 30 x 30, with a button placed by its centre.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ButtonTest : public UiFixture {
  protected:
    Button* addButton(const std::string& picture, Vec2 position) {
        Button* button = Button::create(picture);
        button->setPosition(position);
        button->setTouchCallback([this](Widget* sender, TouchPhase phase) {
            events.push_back({sender, phase});
        });
        scene->addChild(button);
        return button;
    }
    std::vector<TouchPhase> phases() const {
        std::vector<TouchPhase> list;
        for (const auto& e : events) list.push_back(e.phase);
        return list;
    }

    struct Event {
        Widget* sender;
        TouchPhase phase;
    };
    std::vector<Event> events;
};

}  // namespace

TEST_F(ButtonTest, PictureButtonIsAsLargeAsItsPictureAndCentredOnItsPosition) {
    Button* button = addButton("wide.png", {240, 200});
    button->setTitleText("GO");
    // The centre (240, 200) less half of 100 x 40 gives the corner (190, 180).
    EXPECT_EQ(button->worldBoundingBox(), Rect(190, 180, 100, 40));
    EXPECT_EQ(button->describeText(), "GO");
    EXPECT_EQ(button->describePicture(), "wide.png");
    EXPECT_EQ(button->pressedPicture(), "");
}

TEST_F(ButtonTest, ButtonWithoutPictureIsAsLargeAsItsTitle) {
    Button* button = addButton("", {240, 200});
    button->setTitleFontSize(20);
    button->setTitleText("PRIVACY POLICY");
    Size title = button->titleSize();
    ASSERT_GT(title.width, 50);
    EXPECT_EQ(button->contentSize(), title);
    // The title's right edge lies half its width from the centre. The taps land 2 inside and 2
    // outside it, so only the first adds Began and Ended.
    tapAt({240 + title.width / 2 - 2, 200});
    tapAt({240 + title.width / 2 + 2, 200});  // just outside the title: missed
    std::vector<TouchPhase> expected{TouchPhase::Began, TouchPhase::Ended};
    EXPECT_EQ(phases(), expected);
}

TEST_F(ButtonTest, ReportsEachPhaseWithTheSender) {
    Button* button = addButton("wide.png", {240, 200});
    stage.touchBegan(1, {240, 200});
    stage.touchMoved(1, {250, 200});
    stage.touchEnded(1, {250, 200});
    stage.touchBegan(2, {240, 200});
    // The button's top edge is at 220. No touchMoved() comes before this release, so touch 2 adds
    // no Moved, and its end is reported as Canceled.
    stage.touchEnded(2, {240, 300});  // released off the button
    std::vector<TouchPhase> expected{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                     TouchPhase::Began, TouchPhase::Canceled};
    EXPECT_EQ(phases(), expected);
    for (const auto& e : events) EXPECT_EQ(e.sender, button);
}

TEST_F(ButtonTest, TouchOffSilencesTheButtonWithoutChangingItsLook) {
    Button* button = addButton("wide.png", {240, 200});
    button->setTouchEnabled(false);
    tapAt({240, 200});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(button->describePicture(), "wide.png");
    EXPECT_EQ(button->color(), Color3B{});
    EXPECT_EQ(button->opacity(), 255);
}

TEST_F(ButtonTest, NineSliceKeepsTheGivenSizeAcrossPictureSwaps) {
    Button* button = addButton("wide.png", {240, 200});
    button->setScale9Enabled(true);
    // With nine-slice on, this size outlives the swap to a 30 x 30 picture, until
    // setSizeFollowsContent() gives it up for the picture's own.
    button->setContentSize({300, 60});
    button->loadTextureNormal("square.png");
    EXPECT_EQ(button->contentSize(), Size(300, 60));
    EXPECT_EQ(button->describePicture(), "square.png");
    button->setSizeFollowsContent();
    EXPECT_EQ(button->contentSize(), Size(30, 30));
}

TEST_F(ButtonTest, TintReachesTheTitleAndChildrenUseTheButtonsCoordinates) {
    Button* button = addButton("wide.png", {240, 200});
    button->setTitleText("BACK");
    // White times the red tint is exactly red, so the title's displayed colour can be compared
    // with the button's.
    button->setTitleColor({255, 255, 255});
    button->setColor({255, 0, 0});
    Node* icon = Node::create();
    icon->setContentSize({10, 10});
    icon->setPosition(0, 0);
    button->addChild(icon);
    EXPECT_EQ(icon->worldBoundingBox().origin, Vec2(190, 180));  // the button's lower-left corner
    // The title is itself one of the button's children, found by its text. With no match the flag
    // stays false and the test fails.
    bool tintedTitle = false;
    for (Node* child : button->children()) {
        if (child->describeText() == "BACK") tintedTitle = child->displayedColor() == Color3B{255, 0, 0};
    }
    EXPECT_TRUE(tintedTitle);
}
