/*
 * Drives one switch both from code and through simulated touches, and checks its state, its
 * picture and its reports. The fixture places the switch at (240, 200) and collects what its
 * callback receives in a shared list, so a test acts on the switch and then reads that list to see
 * what was reported, or that nothing was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Switch.h"

using namespace engine;
using namespace engine::ui;

namespace {

class SwitchTest : public UiFixture {
  protected:
    SwitchTest() {
        toggle = Switch::create("mask.png", "on.png", "off.png", "thumb.png");
        toggle->setPosition(240, 200);
        toggle->setTag(10);
        toggle->setValueChangedCallback([this](Switch* sender) {
            // The state is read during the callback, so each entry keeps the value of its own tap
            // even after a later tap flips the switch again.
            changes.push_back({sender, sender->isOn()});
        });
        scene->addChild(toggle);
    }

    struct Change {
        Switch* sender;
        bool on;
    };
    Switch* toggle = nullptr;
    std::vector<Change> changes;
};

}  // namespace

TEST_F(SwitchTest, TakesTheMasksSizeAndStartsOff) {
    EXPECT_EQ(toggle->contentSize(), Size(60, 24));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->describePicture(), "off.png");
}

TEST_F(SwitchTest, SettingTheStateInCodeChangesTheLookAndReportsNothing) {
    toggle->setOn(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->describePicture(), "on.png");
    EXPECT_FLOAT_EQ(toggle->thumb()->boundingBox().maxX(), 60);  // the thumb rests at the on end
    toggle->setOn(false);
    EXPECT_FLOAT_EQ(toggle->thumb()->boundingBox().minX(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SwitchTest, TapTogglesAndReportsTheSenderWithItsNewState) {
    tapAt({240, 200});
    tapAt({240, 200});
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].sender, toggle);
    EXPECT_TRUE(changes[0].on);
    EXPECT_FALSE(changes[1].on);
    EXPECT_EQ(changes[1].sender->tag(), 10);
}

TEST_F(SwitchTest, PressReleasedOffTheSwitchOrWithTouchOffChangesNothing) {
    stage.touchBegan(1, {240, 200});
    // The switch is 24 high and reaches up to y 212, so a release at y 300 is well outside it.
    stage.touchEnded(1, {240, 300});
    toggle->setTouchEnabled(false);
    tapAt({240, 200});
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(toggle->isOn());
}
