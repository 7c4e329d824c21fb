/*
 * Checks that vibration and keep-screen-on calls reach the journal in call order and that the
 * screen flag follows the last call.
 */
#include "engine/services/DeviceControls.h"

#include <gtest/gtest.h>

#include "engine/services/Journal.h"

namespace engine {
namespace {

TEST(DeviceControls, CallsAreJournalledInOrder) {
    Journal journal;
    DeviceControls device(&journal);
    device.vibrate(0.25);
    device.setKeepScreenOn(true);
    EXPECT_TRUE(device.keepsScreenOn());
    device.setKeepScreenOn(false);
    // Three entries for three commands: asking keepsScreenOn() in between adds none.
    ASSERT_EQ(journal.entries().size(), 3u);
    EXPECT_EQ(Journal::toJsonLine(journal.entries()[0]), R"({"t":0,"what":"vibrate","args":[0.25]})");
    EXPECT_EQ(Journal::toJsonLine(journal.entries()[1]), R"({"t":0,"what":"keepScreenOn","args":[true]})");
    EXPECT_EQ(Journal::toJsonLine(journal.entries()[2]), R"({"t":0,"what":"keepScreenOn","args":[false]})");
    EXPECT_FALSE(device.keepsScreenOn());
}

}  // namespace
}  // namespace engine
