// What the profile editor and its country picker leave behind once the player is back on the main menu:
// the menu holds what a returning player's menu holds, the flag sheet and the avatars nobody chose are
// gone, and the editor opens again as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "menu/CountryPicker.h"
#include "menu/SettingsPage.h"
#include "tests/menu/support/PagesFixture.h"

namespace keys = app::keys;

namespace {

// Past the frame in which the editor closed, and past the frame after it.
constexpr int kFramesToSettle = 3;

class ProfileEditorMemory : public PagesFixture {
  protected:
    ProfileEditorMemory() {
        engine::TextureCache::shared().clear();
        engine::SpriteFrameCache::shared().clear();
    }

    engine::ui::ListView* countryList() const {
        menu::CountryPicker* picker = menu()->countryPanel();
        return picker ? picker->countryListView() : nullptr;
    }

    // Opens the picker from the country button and taps row NUMBER, scrolled into view.
    void chooseCountry(int number) {
        ASSERT_TRUE(tap(profileCountryButton()));
        ASSERT_TRUE(menu()->countryPanel()->isVisibleInTree());
        engine::ui::ListView* list = countryList();
        engine::Node* row = list->itemAt(static_cast<size_t>(number - 1));
        ASSERT_NE(row, nullptr);
        list->scrollTo(
            {0, list->innerContainerSize().height - (row->position().y + row->contentSize().height)});
        ASSERT_TRUE(tap(row->childByTag<engine::ui::Button>(number)));
        ASSERT_FALSE(menu()->countryPanel()->isVisible());
    }

    void chooseAvatar(const std::string& picture) { ASSERT_TRUE(tap(driver.findByName(picture))); }

    // The bundled avatars other than KEPT that the texture cache still holds.
    static std::vector<std::string> otherAvatarsHeld(const std::string& kept) {
        std::vector<std::string> held;
        for (int n = 1; n <= 16; ++n) {
            const std::string picture = "usr" + std::to_string(n) + ".png";
            if (picture != kept && engine::TextureCache::shared().contains(picture)) held.push_back(picture);
        }
        return held;
    }

    // What the caches hold: pictures, sheet frames.
    struct Held {
        size_t pictures = 0;
        size_t frames = 0;
    };
    static Held held() {
        return {engine::TextureCache::shared().size(), engine::SpriteFrameCache::shared().size()};
    }

    // The main menu of the same player at the next start of the game, from empty caches, with today's
    // bonus taken so that its dialog stays away, as on the first run.
    Held returningPlayersMenu() {
        markDailyBonusTaken();
        engine::TextureCache::shared().clear();
        engine::SpriteFrameCache::shared().clear();
        restart();
        driver.advanceFrames(kFramesToSettle);
        EXPECT_NE(menu()->computerButton.get(), nullptr) << "the returning player's main menu stands";
        return held();
    }

    std::string menuAvatar() const {
        engine::Sprite* avatar = menu()->userAvatar.get();
        return avatar && avatar->isVisibleInTree() ? avatar->describePicture() : "<no avatar on the menu>";
    }
};

// The first run, as a new player plays it: the guest login, an avatar, a country from the picker, a name,
// GO.
TEST_F(ProfileEditorMemory, AfterTheFirstRunTheMenuHoldsWhatAReturningPlayersMenuHolds) {
    runMenu();
    ASSERT_TRUE(tap(driver.findByText("Guest Login")));
    ASSERT_NE(profilePage(), nullptr);
    chooseAvatar("usr7.png");
    chooseCountry(12);
    const engine::WeakRef<engine::Node> picker{menu()->countryPanel()};
    const engine::WeakRef<engine::Node> lastRow{countryList()->itemAt(194)};
    ASSERT_TRUE(engine::TextureCache::shared().contains("country_flags.png"));
    typeName("Ann");
    ASSERT_TRUE(tap(profileGoButton()));
    driver.advanceFrames(kFramesToSettle);

    ASSERT_NE(menu()->computerButton.get(), nullptr) << "the main menu stands";
    EXPECT_EQ(menuAvatar(), "usr7.png");
    EXPECT_TRUE(engine::TextureCache::shared().contains("usr7.png"));
    EXPECT_EQ(picker.get(), nullptr) << "the picker's panel is gone";
    EXPECT_EQ(lastRow.get(), nullptr) << "the picker's rows are gone";
    EXPECT_FALSE(engine::TextureCache::shared().contains("country_flags.png"));
    EXPECT_FALSE(engine::SpriteFrameCache::shared().hasFrame("12.png"));
    EXPECT_FALSE(engine::SpriteFrameCache::shared().hasFrame("77.png"));
    EXPECT_EQ(otherAvatarsHeld("usr7.png"), std::vector<std::string>{});
    const Held firstRun = held();

    const Held returning = returningPlayersMenu();
    EXPECT_EQ(menuAvatar(), "usr7.png");
    EXPECT_EQ(firstRun.pictures, returning.pictures) << "pictures in the texture cache";
    EXPECT_EQ(firstRun.frames, returning.frames) << "frames in the sprite-frame cache";
}

// The editor reopened from the settings page after its pictures were let go, left with BACK, and opened
// once more: each time it shows the rows and the chosen flag, and each time its pictures go with it.
TEST_F(ProfileEditorMemory, TheEditorReopensAsItWasAndLetsItsPicturesGoEachTime) {
    markProfileComplete();
    store->setText(keys::user_img_name.name, "usr3.png");
    showMainMenu();
    driver.advanceFrames(kFramesToSettle);
    const Held before = held();

    for (int country : {22, 140}) {
        SCOPED_TRACE("choosing country " + std::to_string(country));
        ASSERT_TRUE(tap(menu()->settingButton.get()));
        ASSERT_NE(menu()->settingsPage(), nullptr);
        ASSERT_TRUE(tap(menu()->settingsPage()->page()->childByTag<engine::ui::Button>(
            menu::SettingsPage::kTagProfileRow)));
        driver.advanceFrames(1);
        ASSERT_NE(profilePage(), nullptr);
        ASSERT_NE(countryList(), nullptr);
        EXPECT_EQ(countryList()->itemCount(), 195u);
        const std::string stored = text(keys::playercountry);
        if (!stored.empty()) {
            EXPECT_EQ(profileCountryFlag()->displayFrameName(), stored);
        }
        ASSERT_TRUE(engine::SpriteFrameCache::shared().hasFrame("195.png"));
        chooseCountry(country);
        EXPECT_EQ(profileCountryFlag()->displayFrameName(), std::to_string(country) + ".png");

        ASSERT_TRUE(tap(driver.findByText("BACK")));
        driver.advanceFrames(kFramesToSettle);
        ASSERT_NE(menu()->computerButton.get(), nullptr) << "the main menu stands";
        EXPECT_EQ(menuAvatar(), "usr3.png");
        EXPECT_FALSE(engine::TextureCache::shared().contains("country_flags.png"));
        EXPECT_FALSE(engine::SpriteFrameCache::shared().hasFrame("195.png"));
        EXPECT_EQ(otherAvatarsHeld("usr3.png"), std::vector<std::string>{});
        EXPECT_EQ(held().pictures, before.pictures) << "pictures in the texture cache";
        EXPECT_EQ(held().frames, before.frames) << "frames in the sprite-frame cache";
    }
    EXPECT_EQ(text(keys::playercountry), "140.png");
}

}  // namespace
