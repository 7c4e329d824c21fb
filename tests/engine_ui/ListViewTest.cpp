/*
 * Checks how a scrolling list lays out its rows, shares touches with the buttons in them, scrolls
 * by drag and by wheel, and places its scroll bar. The fixture builds one list in a running scene,
 * and the button and list callbacks append to one shared log. A test sends input through the
 * stage, then compares the log, where order counts, and the scrolled distance, which is 0 at the
 * top and grows as the content moves up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace engine;
using namespace engine::ui;

namespace {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the four cases; with no default label, a compiler can warn
    // when the enum gains a phase.
    return "?";
}

// A vertical list 200 x 100 at (50, 50) with ten rows 180 x 40, 5 apart, each with a 30 x 30 button at its
// right end. The content is 445 high, so the list can scroll 345.
class ListViewTest : public UiFixture {
  protected:
    ListViewTest() {
        list = ListView::create();
        list->setContentSize({200, 100});
        list->setPosition(50, 50);
        list->setItemsMargin(5);
        for (int i = 0; i < 10; ++i) {
            Layout* row = Layout::create();
            row->setContentSize({180, 40});
            Button* button = Button::create("square.png");
            // The position is the button's centre: 160 with a 30 wide picture spans 145 to 175 of
            // the row's 180.
            button->setPosition(160, 20);
            button->setTag(i);
            // i is captured by value because the loop variable is gone by the time a touch
            // arrives.
            button->setTouchCallback([this, i](Widget*, TouchPhase phase) {
                log.push_back("button" + std::to_string(i) + " " + phaseName(phase));
            });
            row->addChild(button);
            list->pushBackItem(row);
            buttons.push_back(button);
        }
        list->setEventCallback([this](ListView* sender, ListViewEvent event) {
            bool start = event == ListViewEvent::SelectionStart;
            log.push_back(std::string(start ? "start " : "end ") + std::to_string(sender->selectedIndex()));
        });
        scene->addChild(list);
    }

    ListView* list = nullptr;
    std::vector<Button*> buttons;
    std::vector<std::string> log;
};

}  // namespace

// Row 0 has its top at the list's top, 50 + 100 = 150, so its bottom is 110; row 1 has its top 5
// lower, at 105, and its bottom at 65. The height is 10 x 40 + 9 x 5 = 445, with no margin before
// the first row or after the last.
TEST_F(ListViewTest, ItemsStackFromTheTopWithTheirMarginAndTheContainerGrowsWithThem) {
    EXPECT_EQ(list->innerContainerSize(), Size(200, 445));
    EXPECT_EQ(list->maxScrollDistance(), Vec2(0, 345));
    EXPECT_EQ(list->itemAt(0)->worldBoundingBox(), Rect(50, 110, 180, 40));
    EXPECT_EQ(list->itemAt(1)->worldBoundingBox(), Rect(50, 65, 180, 40));
}

TEST_F(ListViewTest, TapOnAButtonInARowSelectsTheRowAndPressesTheButton) {
    tapAt(centreOf(buttons[1]));
    std::vector<std::string> expected{"button1 began", "start 1", "button1 ended", "end 1"};
    EXPECT_EQ(log, expected);
}

TEST_F(ListViewTest, TapOnARowOutsideItsButtonStillSelectsTheRow) {
    tapAt({60, 85});  // row 1, far from its button
    std::vector<std::string> expected{"start 1", "end 1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(list->selectedIndex(), 1);
}

// Four moves of 15 each. No "moved" is logged, so the first one already passes the threshold and
// turns the press into a scroll; the canceled press brings no "end 1" either.
TEST_F(ListViewTest, DragStartingOnAButtonScrollsAndCancelsThePress) {
    Vec2 start = centreOf(buttons[1]);
    dragFromTo(start, start + Vec2(0, 60));
    std::vector<std::string> expected{"button1 began", "start 1", "button1 canceled"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(list->scrolledDistance(), Vec2(0, 60));
    EXPECT_FALSE(buttons[1]->isPressed());
}

TEST_F(ListViewTest, MovementWithinTheThresholdIsStillATap) {
    Vec2 start = centreOf(buttons[1]);
    dragFromTo(start, start + Vec2(0, ListView::kDragThreshold - 1), 2);
    std::vector<std::string> expected{"button1 began", "start 1",       "button1 moved",
                                      "button1 moved", "button1 ended", "end 1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(list->scrolledDistance(), Vec2(0, 0));
}

// Five drags of 80 ask for 400 and are held at 345; four of 90 back ask for 360 and are held at 0.
// The drags start and end inside the list, y 50 to 150.
TEST_F(ListViewTest, ScrollingStopsAtTheEndsOfTheContent) {
    dragFromTo({60, 60}, {60, 140});
    dragFromTo({60, 60}, {60, 140});
    dragFromTo({60, 60}, {60, 140});
    dragFromTo({60, 60}, {60, 140});
    dragFromTo({60, 60}, {60, 140});
    EXPECT_EQ(list->scrolledDistance(), Vec2(0, 345));
    EXPECT_EQ(list->itemAt(9)->worldBoundingBox(), Rect(50, 50, 180, 40));
    dragFromTo({60, 140}, {60, 50});
    dragFromTo({60, 140}, {60, 50});
    dragFromTo({60, 140}, {60, 50});
    dragFromTo({60, 140}, {60, 50});
    EXPECT_EQ(list->scrolledDistance(), Vec2(0, 0));
}

// The wheel over any part of the list, a button of a row too, scrolls it a step a notch, down for a turn
// towards the player, within the ends; it presses and selects nothing.
TEST_F(ListViewTest, TheMouseWheelScrollsTheListUnderThePointerByItsStep) {
    // The turns add up, so their order matters: 1, 1.25, then 3.25 steps; one more reaches the end
    // and gives 345. Turning back counts from 345, not from the distance asked for.
    const struct {
        float notches;
        float scrolled;
    } turns[] = {
        {-1, ListView::kWheelStep},
        {-0.25f, 1.25f * ListView::kWheelStep},
        {-2, 3.25f * ListView::kWheelStep},
        {-1, 345},
        {1, 345 - ListView::kWheelStep},
        {10, 0},
        {1, 0},
    };
    // Taken once, before anything scrolls: the pointer stays here while the rows move under it.
    const Vec2 onAButton = centreOf(buttons[1]);
    for (const auto& turn : turns) {
        stage.mouseWheel(onAButton, {0, turn.notches});
        EXPECT_EQ(list->scrolledDistance(), Vec2(0, turn.scrolled)) << turn.notches;
    }
    stage.mouseWheel({60, 60}, {0, -1});
    EXPECT_EQ(list->scrolledDistance(), Vec2(0, ListView::kWheelStep));
    EXPECT_TRUE(log.empty());
}

TEST_F(ListViewTest, TheWheelLeavesAListItIsNotOverOrThatADialogCovers) {
    stage.mouseWheel({20, 60}, {0, -1});
    stage.mouseWheel({60, 60}, {-1, 0});
    EXPECT_EQ(list->scrolledDistance(), Vec2(0, 0));

    // A dialog over the list takes every touch on it, the wheel's too.
    Layout* dialog = Layout::create();
    dialog->setContentSize({400, 400});
    dialog->setTouchEnabled(true);
    // Added after the list, so it lies on top and takes the wheel at (60, 60).
    scene->addChild(dialog);
    stage.mouseWheel({60, 60}, {0, -1});
    EXPECT_EQ(list->scrolledDistance(), Vec2(0, 0));
}

TEST_F(ListViewTest, ItemsScrolledOutOfTheClippedViewTakeNoTouches) {
    list->jumpToBottom();
    // The content has moved up by 345, which puts the button's centre at y 130 + 345 = 475.
    Vec2 hidden = centreOf(buttons[0]);
    ASSERT_GT(hidden.y, 150);  // above the list
    tapAt(hidden);
    EXPECT_TRUE(log.empty());

    // The same point now reaches the button, so clipping alone kept the first tap out.
    list->setClippingEnabled(false);
    tapAt(hidden);
    EXPECT_FALSE(log.empty());
}

TEST_F(ListViewTest, ScrollBarRunsFromTheTopCornerToTheBottomCorner) {
    list->setScrollBarEnabled(true);
    list->setScrollBarWidth(12);
    list->setScrollBarOffsetFromCorner({10, 10});
    auto atTop = list->verticalScrollBarRect();
    ASSERT_TRUE(atTop.has_value());
    // The track is 80 high (10 off each end); the bar covers the visible share of it.
    float length = 80.f * 100 / 445;
    EXPECT_FLOAT_EQ(atTop->minX(), 200 - 10 - 12);
    EXPECT_FLOAT_EQ(atTop->size.width, 12);
    EXPECT_FLOAT_EQ(atTop->size.height, length);
    EXPECT_FLOAT_EQ(atTop->maxY(), 90);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->verticalScrollBarRect()->minY(), 10);

    list->removeAllItems();
    EXPECT_FALSE(list->verticalScrollBarRect().has_value());  // nothing to scroll
}

// With no gravity an item sits at the left of a vertical list and at the top of a horizontal one.
// In a 200 x 100 list a 40 x 30 item is centred at x (200 - 40) / 2 = 80 or y (100 - 30) / 2 = 35.
TEST(ListViewLayout, GravityPlacesItemsAcrossTheFlow) {
    Stage stage;
    struct Case {
        ScrollDirection direction;
        Gravity gravity;
        Rect firstItem;
    };
    const Case cases[] = {
        {ScrollDirection::Vertical, Gravity::None, {0, 70, 40, 30}},
        {ScrollDirection::Vertical, Gravity::CenterHorizontal, {80, 70, 40, 30}},
        {ScrollDirection::Vertical, Gravity::Right, {160, 70, 40, 30}},
        {ScrollDirection::Horizontal, Gravity::None, {0, 70, 40, 30}},
        {ScrollDirection::Horizontal, Gravity::CenterVertical, {0, 35, 40, 30}},
        {ScrollDirection::Horizontal, Gravity::Bottom, {0, 0, 40, 30}},
    };
    for (const auto& c : cases) {
        ListView* list = ListView::create();
        list->setDirection(c.direction);
        list->setContentSize({200, 100});
        list->setGravity(c.gravity);
        list->setItemsMargin(5);
        for (int i = 0; i < 2; ++i) {
            Layout* item = Layout::create();
            item->setContentSize({40, 30});
            list->pushBackItem(item);
        }
        EXPECT_EQ(list->itemAt(0)->boundingBox(), c.firstItem) << int(c.gravity);
        // The flow runs down or to the right: the second item's top is at 70 - 5 = 65 in a
        // vertical list, its left edge at 40 + 5 = 45 in a horizontal one.
        Rect second = list->itemAt(1)->boundingBox();
        if (c.direction == ScrollDirection::Vertical) {
            EXPECT_FLOAT_EQ(second.maxY(), c.firstItem.minY() - 5);
        } else {
            EXPECT_FLOAT_EQ(second.minX(), c.firstItem.maxX() + 5);
        }
    }
}
