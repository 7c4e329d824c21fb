// The table of countries, its flags, and the profile page's picker.

#include <gtest/gtest.h>

#include <string>

#include "app/SettingsCatalogue.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "menu/countryNames.h"
#include "tests/menu/support/PagesFixture.h"

namespace keys = app::keys;

namespace {

TEST(CountryTable, EntriesKeepTheirPlacesAndSpelling) {
    ASSERT_EQ(countryNames.size(), 196u);
    EXPECT_STREQ(countryNames[0], "");
    struct Case {
        int number;
        const char* name;
    };
    for (const Case c : {Case{1, "Afghanistan"}, Case{22, "Bosnia-And- Herzegovina"},
                         Case{42, "Cote-D'Ivoire"}, Case{77, "India"}, Case{87, "Kansas"}, Case{141, "Qata"},
                         Case{182, "U.K."}, Case{186, "United-States"}, Case{195, "Zimbabwe"}}) {
        EXPECT_STREQ(countryNames[static_cast<size_t>(c.number)], c.name) << c.number;
    }
    for (size_t n = 1; n < countryNames.size(); ++n) EXPECT_STRNE(countryNames[n], "") << n;
}

TEST(CountryTable, AStoredFlagNameGivesItsEntryOrTheDefault) {
    struct Case {
        const char* stored;
        int number;
    };
    for (const Case c :
         {Case{"12.png", 12}, Case{"1.png", 1}, Case{"195.png", 195}, Case{"012.png", 12}, Case{"22", 22},
          Case{"", 77}, Case{"0.png", 77}, Case{"196.png", 77}, Case{"500.png", 77},
          Case{"99999999999.png", 77}, Case{"99999999999999999999999999.png", 77}, Case{"x.png", 77},
          Case{".png", 77}, Case{"-5.png", 77}, Case{" 12.png", 77}}) {
        EXPECT_EQ(countries::countryNumberOf(c.stored), c.number) << c.stored;
    }
}

TEST(CountryTable, TheFlagSheetHoldsAFlagForEveryEntry) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
    ASSERT_TRUE(frames.addSpriteFramesWithFile(countries::kFlagSheet, countries::kFlagTexture));
    for (int n = countries::kFirst; n <= countries::kLast; ++n) {
        EXPECT_TRUE(frames.hasFrame(countries::flagFrameName(n))) << n;
        EXPECT_EQ(countries::shownFlagFrame(n), countries::flagFrameName(n));
    }
    EXPECT_EQ(countries::shownFlagFrame(196), "77.png");
}

class CountryPicker : public PagesFixture {
  protected:
    engine::ui::ListView* list() const { return menu()->countryListView.get(); }

    static std::string rowName(engine::Node* row) {
        for (engine::Node* child : row->children()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->string();
        }
        return {};
    }
    static std::string rowFlag(engine::Node* row) {
        for (engine::Node* child : row->children()) {
            if (auto* flag = dynamic_cast<engine::Sprite*>(child)) return flag->displayFrameName();
        }
        return {};
    }
    static engine::ui::Button* rowButton(engine::Node* row) {
        for (engine::Node* child : row->children()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(child)) return button;
        }
        return nullptr;
    }

    // Scrolls row NUMBER into the list's view and taps its button.
    bool chooseRow(int number) {
        engine::Node* row = list()->itemAt(static_cast<size_t>(number - 1));
        if (!row) return false;
        const float rowTop =
            list()->innerContainerSize().height - (row->position().y + row->contentSize().height);
        list()->scrollTo({0, rowTop});
        return tap(rowButton(row));
    }
};

TEST_F(CountryPicker, ItListsEveryCountryWithItsFlagInTableOrder) {
    openFirstProfile();
    ASSERT_NE(list(), nullptr);
    ASSERT_EQ(list()->itemCount(), 195u);
    EXPECT_EQ(rowName(list()->itemAt(0)), "Afghanistan");
    EXPECT_EQ(rowFlag(list()->itemAt(0)), "1.png");
    EXPECT_EQ(rowName(list()->itemAt(21)), "Bosnia-And- Herzegovina");
    EXPECT_EQ(rowName(list()->itemAt(194)), "Zimbabwe");
    EXPECT_EQ(rowFlag(list()->itemAt(194)), "195.png");
    EXPECT_EQ(rowButton(list()->itemAt(21))->tag(), 22);
    EXPECT_FALSE(menu()->countryPanel->isVisible());
}

TEST_F(CountryPicker, TheButtonOpensThePickerAsTheFingerComesDown) {
    openFirstProfile();
    engine::ui::Button* country = menu()->countryButton.get();
    const engine::Rect box = country->worldBoundingBox();
    const engine::Vec2 centre{box.midX(), box.midY()};
    stage.touchBegan(1, centre);
    EXPECT_TRUE(menu()->countryPanel->isVisibleInTree());
    EXPECT_EQ(clicks(), std::vector<std::string>{"click2.mp3"});
    stage.touchEnded(1, centre);
    EXPECT_TRUE(menu()->countryPanel->isVisibleInTree());
}

TEST_F(CountryPicker, ChoosingARowStoresItAtOnceAndClosesThePicker) {
    openFirstProfile();
    ASSERT_TRUE(tap(menu()->countryButton.get()));
    ASSERT_TRUE(chooseRow(22));
    EXPECT_EQ(text(keys::playercountry), "22.png");
    EXPECT_EQ(menu()->countryButton->titleText(), "Bosnia-And- Herzegovina");
    EXPECT_EQ(menu()->countryFlag->displayFrameName(), "22.png");
    EXPECT_FALSE(menu()->countryPanel->isVisible());

    ASSERT_TRUE(tap(menu()->countryButton.get()));
    ASSERT_TRUE(chooseRow(77));
    EXPECT_EQ(text(keys::playercountry), "77.png");
    EXPECT_EQ(menu()->countryButton->titleText(), "India");

    // BACK does not undo the choice; the next profile page shows it.
    store->setBool(keys::isFirstLaunch.name, true);
    ASSERT_TRUE(tap(driver.findByText("BACK")));
    EXPECT_EQ(text(keys::playercountry), "77.png");
}

TEST_F(CountryPicker, TheOpenPickerKeepsTouchesFromThePageBeneath) {
    openFirstProfile();
    ASSERT_TRUE(tap(menu()->countryButton.get()));
    engine::ui::Layout* panel = menu()->countryPanel.get();
    const engine::Rect box = panel->worldBoundingBox();
    const std::vector<engine::Widget*> targets = stage.touchTargetsAt({box.minX() + 2, box.minY() + 2});
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), panel);
}

}  // namespace
