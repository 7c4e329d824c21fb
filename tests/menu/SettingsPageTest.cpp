// The settings page: its switches, the privacy link, its close and the profile edit it opens.

#include <gtest/gtest.h>

#include <string>

#include "app/SettingsCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Switch.h"
#include "menu/MenuConfiguration.h"
#include "menu/SettingsPage.h"
#include "tests/menu/support/PagesFixture.h"

namespace keys = app::keys;

namespace {

// Drives the settings page through simulated taps on a running menu and checks the results in the
// store, the journal of recorded effects and the scene itself. A test first fills the store if it
// needs particular values, then calls showMainMenu and openSettings, because the helpers that find
// switches and buttons go through the open page. Closing the page or opening the profile takes
// that page away, so pointers from these helpers should be fetched again after each opening.
class SettingsPage : public PagesFixture {
  protected:
    // Returns void because the ASSERT macros leave the enclosing function with a plain return.
    void openSettings() {
        ASSERT_NE(menu()->settingButton.get(), nullptr);
        ASSERT_TRUE(tap(menu()->settingButton.get()));
        ASSERT_NE(menu()->settingsPage(), nullptr);
    }
    engine::ui::Switch* settingSwitch(int tag) const {
        return menu()->settingsPage()->page()->childByTag<engine::ui::Switch>(tag);
    }
    engine::ui::Button* pageButton(int tag) const {
        return menu()->settingsPage()->page()->childByTag<engine::ui::Button>(tag);
    }
    // Counts by each button's own touch flag: 0 while the page covers the menu, and the full size
    // of menuButtons() once it has closed.
    size_t touchableMenuButtons() const {
        size_t count = 0;
        for (engine::ui::Button* button : menu()->menuButtons()) count += button->isTouchEnabled() ? 1 : 0;
        return count;
    }
};

TEST_F(SettingsPage, TheSwitchesShowTheStoredStatesWithoutAClick) {
    struct Case {
        bool sound;
        bool vibration;
    };
    // All four combinations are run, so swapped switches would show up in the two mixed cases.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        store->setBool(keys::appInstalled.name, true);
        store->setBool(keys::sound.name, c.sound);
        store->setBool(keys::vibration.name, c.vibration);
        showMainMenu();
        // Cleared before the page opens, so the empty click list below covers the opening tap as
        // well as the setting of the switches.
        journal.clear();
        openSettings();
        EXPECT_TRUE(menu()->settingsPage()->page()->isVisibleInTree());
        EXPECT_EQ(settingSwitch(menu::SettingsPage::kTagSoundSwitch)->isOn(), c.sound);
        EXPECT_EQ(settingSwitch(menu::SettingsPage::kTagVibrationSwitch)->isOn(), c.vibration);
        EXPECT_TRUE(clicks().empty());
        EXPECT_EQ(touchableMenuButtons(), 0u);
    }
}

TEST_F(SettingsPage, TheSwitchesStoreAtOnceAndTheClickIsHeardOnlyWhileSoundWasOn) {
    showMainMenu();
    openSettings();
    journal.clear();
    ASSERT_TRUE(tap(settingSwitch(menu::SettingsPage::kTagSoundSwitch)));
    EXPECT_FALSE(flag(keys::sound));
    // Sound was still on when this tap landed, so switching it off is itself heard.
    EXPECT_EQ(clicks(), std::vector<std::string>{"click2.mp3"});

    ASSERT_TRUE(tap(settingSwitch(menu::SettingsPage::kTagVibrationSwitch)));
    EXPECT_FALSE(flag(keys::vibration));
    ASSERT_TRUE(tap(settingSwitch(menu::SettingsPage::kTagSoundSwitch)));
    EXPECT_TRUE(flag(keys::sound));
    // The journal was not cleared in between, so the single entry is still the first tap's.
    // Neither the vibration tap nor the tap that turns sound back on added one, as sound was off
    // when each landed.
    EXPECT_EQ(clicks(), std::vector<std::string>{"click2.mp3"});

    // Reopening shows that the states outlive the page: sound was flipped twice and is on,
    // vibration once and is off.
    ASSERT_TRUE(tap(pageButton(menu::SettingsPage::kTag)));
    openSettings();
    EXPECT_TRUE(settingSwitch(menu::SettingsPage::kTagSoundSwitch)->isOn());
    EXPECT_FALSE(settingSwitch(menu::SettingsPage::kTagVibrationSwitch)->isOn());
}

TEST_F(SettingsPage, ClosingRemovesThePageAndGivesTheMenuItsButtonsBack) {
    showMainMenu();
    openSettings();
    ASSERT_TRUE(tap(pageButton(menu::SettingsPage::kTag)));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->settingsPage(), nullptr);
    EXPECT_EQ(menu()->dimLayer.get(), nullptr);
    EXPECT_EQ(touchableMenuButtons(), menu()->menuButtons().size());
    EXPECT_EQ(driver.findByText("SETTINGS", false), nullptr);
}

TEST_F(SettingsPage, PrivacyOpensThePolicyPageThroughTheHostAndMoreGamesDoesNothing) {
    showMainMenu();
    openSettings();
    ASSERT_TRUE(tap(pageButton(menu::SettingsPage::kTagPrivacy)));
    // The address as the policy page is published, not the constant the code opens.
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.pawnloom.example/privacy-policy"});

    // Drops what the privacy tap recorded, so that any entry found below must come from MORE
    // GAMES.
    journal.clear();
    engine::Node* games = driver.findByText("MORE GAMES");
    ASSERT_NE(games, nullptr);
    // The result of the tap is left unchecked; what counts is that nothing is recorded and the
    // page stays visible.
    tap(games);
    EXPECT_TRUE(journal.entries().empty());
    EXPECT_TRUE(menu()->settingsPage()->page()->isVisibleInTree());
}

TEST_F(SettingsPage, EditOpensTheProfileAndItsGoLeavesOneFreshFrame) {
    store->setText(keys::GET_USERNAME.name, "Ann");
    showMainMenu();
    openSettings();
    ASSERT_TRUE(tap(pageButton(menu::SettingsPage::kTagProfileRow)));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->settingsPage(), nullptr);
    EXPECT_FALSE(menu()->topLayout->isVisible());
    ASSERT_NE(menu()->profileLayout.get(), nullptr);
    EXPECT_TRUE(menu()->profileLayout->isVisibleInTree());
    EXPECT_EQ(profileNameField()->text(), "Ann");

    ASSERT_TRUE(tap(profileNameField()));
    // One backspace for each letter of "Ann", so that the field is empty before "Bea" is typed.
    driver.pressBackspace();
    driver.pressBackspace();
    driver.pressBackspace();
    driver.type("Bea");
    ASSERT_TRUE(tap(profileGoButton()));
    driver.advanceFrames(1);

    EXPECT_EQ(text(keys::GET_USERNAME), "Bea");
    // A menu rebuilt on top of the old one would give 2 here and for the background.
    EXPECT_EQ(sceneChildrenTagged(InitialScene::kTagMainView), 1u);
    EXPECT_EQ(sceneChildrenShowing("background.png"), 1u);
    EXPECT_EQ(driver.findAllByText("Ann", false).size(), 0u);
    EXPECT_EQ(driver.findAllByText("Bea").size(), 1u);
    EXPECT_TRUE(menu()->topLayout->isVisibleInTree());
    EXPECT_EQ(touchableMenuButtons(), menu()->menuButtons().size());
    // The fixed number keeps the comparison above from passing with an empty button list, where 0
    // would equal 0. It has to change when the menu gains or loses a button.
    EXPECT_EQ(menu()->menuButtons().size(), 13u);
}

}  // namespace
