// The menu's start-up: first-run defaults, the seeds of the daily gates, the keys written on every
// start, and the first screen.

#include <gtest/gtest.h>

#include "app/SettingsCatalogue.h"
#include "engine/render/Label.h"
#include "tests/menu/support/MenuFixture.h"

namespace keys = app::keys;

namespace {

class StartUp : public MenuFixture {};

TEST_F(StartUp, FirstRunWritesTheDefaultsAndShowsTheMainMenu) {
    showMainMenu();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(number(keys::availablechips), 25000);
    EXPECT_TRUE(flag(keys::appInstalled));
    EXPECT_NE(menu()->childByTag(InitialScene::kTagMainView), nullptr);
}

}  // namespace
