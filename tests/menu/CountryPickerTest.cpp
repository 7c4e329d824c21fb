// The table of countries, its flags, and the profile page's picker.

#include <gtest/gtest.h>

#include <string>

#include "app/SettingsCatalogue.h"
#include "app/countryNames.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "menu/CountryPicker.h"
#include "tests/menu/support/PagesFixture.h"

namespace keys = app::keys;

namespace {

// Entries 1 to 195 as players' stores and the seat panels know them, written out in full.
const char* const kCountries[195] = {
    "Afghanistan",
    "Albania",
    "Algeria",
    "Andorra",
    "Angola",
    "Antigua-and-Barbuda",
    "Argentina",
    "Armenia",
    "Australia",
    "Austria",
    "Azerbaijan",
    "Bahamas",
    "Bahrain",
    "Bangladesh",
    "Barbados",
    "Belarus",
    "Belgium",
    "Belize",
    "Benin",
    "Bhutan",
    "Bolivia",
    "Bosnia-And- Herzegovina",
    "Botswana",
    "Brazil",
    "Brunei-Darussalam",
    "Bulgaria",
    "Burkina-Faso",
    "Burundi",
    "Cambodia",
    "Cameroon",
    "Canada",
    "Cape-Verde",
    "Central-African",
    "Chad",
    "Chile",
    "China",
    "Colombia",
    "Comoros",
    "Congo-Democratic",
    "Congo",
    "Costa-Rica",
    "Cote-D'Ivoire",
    "Croatia",
    "Cuba",
    "Cyprus",
    "Czech-Republic",
    "Denmark",
    "Djibouti",
    "Dominica",
    "Dominican-Republic",
    "Ecuador",
    "Egypt",
    "El-Salvador",
    "Equatorial-Guinea",
    "Eritrea",
    "Estonia",
    "Ethiopia",
    "Fiji",
    "Finland",
    "France",
    "Gabon",
    "Gambia",
    "Georgia",
    "Germany",
    "Ghana",
    "Greece",
    "Grenada",
    "Guatemala",
    "Guinea",
    "Guinea-Bissau",
    "Guyana",
    "Haiti",
    "Holy-See",
    "Honduras",
    "Hungary",
    "Iceland",
    "India",
    "Indonesia",
    "Iran-Islamic-Republic",
    "Iraq",
    "Ireland",
    "Israel",
    "Italy",
    "Jamaica",
    "Japan",
    "Jordan",
    "Kansas",
    "Kazakhstan",
    "Kenya",
    "Kiribati",
    "Korea",
    "Kuwait",
    "Kyrgyzstan",
    "Lao-People",
    "Latvia",
    "Lebanon",
    "Lesotho",
    "Liberia",
    "Libyan-Arab-Jamahiriya",
    "Liechtenstein",
    "Lithuania",
    "Luxembourg",
    "Macedonia",
    "Madagascar",
    "Malawi",
    "Malaysia",
    "Maldives",
    "Mali",
    "Malta",
    "Marshall-Islands",
    "Mauritania",
    "Mauritius",
    "Mexico",
    "Micronesia",
    "Moldova",
    "Monaco",
    "Mongolia",
    "Montenegro",
    "Morocco",
    "Mozambique",
    "Myanmar",
    "Namibia",
    "Nauru",
    "Nepal",
    "New-Zealand",
    "Nicaragua",
    "Niger",
    "Nigeria",
    "North-Korea",
    "Norway",
    "Oman",
    "Pakistan",
    "Palau",
    "Panama",
    "Papua-New-Guinea",
    "Paraguay",
    "Peru",
    "Philippines",
    "Poland",
    "Portugal",
    "Qata",
    "Romania",
    "Russian-Federation",
    "Rwanda",
    "Saint-Kitts-And-Nevis",
    "Saint-Lucia",
    "Saint-Vincent",
    "Samoa",
    "San-Marino",
    "Sao-Tome",
    "Saudi-Arabia",
    "Senegal",
    "Serbia",
    "Seychelles",
    "Sierra-Leone",
    "Singapore",
    "Slovakia",
    "Slovenia",
    "Solomon-Islands",
    "Somalia",
    "South-Africa",
    "Spain",
    "Sri-Lanka",
    "Sudan",
    "Suriname",
    "Swaziland",
    "Sweden",
    "Switzerland",
    "Syrian-Arab",
    "Taiwan",
    "Tajikistan",
    "Tanzania",
    "Thailand",
    "Timor-Leste",
    "Togo",
    "Tonga",
    "Trinidad-And-Tobago",
    "Tunisia",
    "Turkey",
    "Turkmenistan",
    "Tuvalu",
    "U.K.",
    "Uganda",
    "Ukraine",
    "United-Arab-Emirates",
    "United-States",
    "Uruguay",
    "Uzbekistan",
    "Vanuatu",
    "Venezuela",
    "Viet-Nam",
    "Western-Sahara",
    "Yemen",
    "Zambia",
    "Zimbabwe",
};

// The table is compared with a full copy written out here, because stored flag names refer to
// countries by number: moving one entry would change the country of players who have already
// chosen.
TEST(CountryTable, EntriesKeepTheirPlacesAndSpelling) {
    // 195 countries plus entry 0. A longer table would make the loop below read past the end of
    // kCountries, so this check has to stop the test.
    ASSERT_EQ(countryNames.size(), 196u);
    EXPECT_STREQ(countryNames[0], "");
    // Entry n is compared with index n - 1, so entry 22 meets index 21, "Bosnia-And- Herzegovina".
    // EXPECT_STREQ compares characters and not pointers, and the space in that name counts.
    for (size_t n = 1; n < countryNames.size(); ++n) EXPECT_STREQ(countryNames[n], kCountries[n - 1]) << n;
}

// The number is read from the digits the name starts with and must lie from 1 to 195. Anything
// else gives the default, 77.
TEST(CountryTable, AStoredFlagNameGivesItsEntryOrTheDefault) {
    struct Case {
        const char* stored;
        int number;
    };
    // Leading zeros and a lack of ".png" are accepted. 0 and 196 lie just outside the range on
    // either side. The two long numbers overflow 32 and 64 bits and must not wrap round to a valid
    // entry. A minus sign or a leading space gives the default, though a plain std::stoi would
    // accept both.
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
    // The resource root is set before loading, as the sheet and its texture are looked up beneath
    // it.
    engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
    // Without the sheet each of the 195 lookups below would fail, so the test stops here.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(countries::kFlagSheet, countries::kFlagTexture));
    // Both ends are included: kLast is itself a country with a flag.
    for (int n = countries::kFirst; n <= countries::kLast; ++n) {
        EXPECT_TRUE(frames.hasFrame(countries::flagFrameName(n))) << n;
        // A number with a frame shows its own flag, so the fallback must not take over for a valid
        // entry.
        EXPECT_EQ(countries::shownFlagFrame(n), countries::flagFrameName(n));
    }
    // One past the last entry falls back to the same 77 that an unusable stored name gives.
    EXPECT_EQ(countries::shownFlagFrame(196), "77.png");
}

// Adds helpers that find a row's parts by the type of its direct children, so the tests do not
// depend on the order in which a row was built.
class CountryPicker : public PagesFixture {
  protected:
    // Fetched through the menu on each call, so no pointer to an old list is kept when a test
    // opens another profile page. The menu and its country panel must exist.
    engine::ui::ListView* list() const { return menu()->countryPanel()->countryListView(); }

    // The first label among the row's direct children is taken as the country's name. Text held
    // inside the button is not searched.
    static std::string rowName(engine::Node* row) {
        for (engine::Node* child : row->children()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->string();
        }
        return {};
    }
    // Gives the name of the frame on display, which can be compared directly with the stored form
    // such as "22.png".
    static std::string rowFlag(engine::Node* row) {
        for (engine::Node* child : row->children()) {
            if (auto* flag = dynamic_cast<engine::Sprite*>(child)) return flag->displayFrameName();
        }
        return {};
    }
    // Returns null for a row without a button. Several tests use the result unchecked, so they
    // rely on each row having one.
    static engine::ui::Button* rowButton(engine::Node* row) {
        for (engine::Node* child : row->children()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(child)) return button;
        }
        return nullptr;
    }

    // Scrolls row NUMBER into the list's view and taps its button.
    bool chooseRow(int number) {
        // Countries count from 1 and list items from 0, so country 22 is item 21.
        engine::Node* row = list()->itemAt(static_cast<size_t>(number - 1));
        if (!row) return false;
        // Positions grow upwards while the scroll distance grows downwards from the top of the
        // content. With content 1000 high and a row 100 high at y 700, the row's top is at 800 and
        // the distance is 1000 - 800 = 200.
        const float rowTop =
            list()->innerContainerSize().height - (row->position().y + row->contentSize().height);
        // The tap goes to the button's place on screen, so the row has to be scrolled into view
        // first.
        list()->scrollTo({0, rowTop});
        return tap(rowButton(row));
    }
};

// Row 0 must show Afghanistan with "1.png" and carry tag 1, and so on down to row 194 with tag
// 195.
TEST_F(CountryPicker, ItListsEveryCountryWithItsFlagInTableOrder) {
    openFirstProfile();
    ASSERT_NE(list(), nullptr);
    // The loop below uses the rows without null checks, so the count has to be right before it
    // starts.
    ASSERT_EQ(list()->itemCount(), 195u);
    for (size_t row = 0; row < 195; ++row) {
        EXPECT_EQ(rowName(list()->itemAt(row)), kCountries[row]) << "row " << row;
        EXPECT_EQ(rowFlag(list()->itemAt(row)), std::to_string(row + 1) + ".png") << "row " << row;
        // The button's tag is the country's number. Later tests read it to work out which flag
        // name a tap should store.
        EXPECT_EQ(rowButton(list()->itemAt(row))->tag(), static_cast<int>(row + 1)) << "row " << row;
    }
    // All the rows were readable above although the picker has not been opened, so the list is
    // filled while the panel is still hidden.
    EXPECT_FALSE(menu()->countryPanel()->isVisible());
}

// The touch is sent in two halves, because a complete tap could not tell opening on touch down
// from opening on release.
TEST_F(CountryPicker, TheButtonOpensThePickerAsTheFingerComesDown) {
    openFirstProfile();
    engine::ui::Button* country = profileCountryButton();
    const engine::Rect box = country->worldBoundingBox();
    const engine::Vec2 centre{box.midX(), box.midY()};
    stage.touchBegan(1, centre);
    EXPECT_TRUE(menu()->countryPanel()->isVisibleInTree());
    // The whole list of sounds is compared: one click by the time the finger is down, and no
    // other.
    EXPECT_EQ(clicks(), std::vector<std::string>{"click2.mp3"});
    stage.touchEnded(1, centre);
    // The release must neither close the picker again nor undo its opening.
    EXPECT_TRUE(menu()->countryPanel()->isVisibleInTree());
}

// Two choices are made one after the other, to show that the picker can be opened again and that
// the newer choice replaces the older.
TEST_F(CountryPicker, ChoosingARowStoresItAtOnceAndClosesThePicker) {
    openFirstProfile();
    ASSERT_TRUE(tap(profileCountryButton()));
    ASSERT_TRUE(chooseRow(22));
    // The store is read right after the tap, before the page is left, because a choice does not
    // wait for the page to be confirmed.
    EXPECT_EQ(text(keys::playercountry), "22.png");
    // The button's title and the flag beside it must follow the stored value at once.
    EXPECT_EQ(profileCountryButton()->titleText(), "Bosnia-And- Herzegovina");
    EXPECT_EQ(profileCountryFlag()->displayFrameName(), "22.png");
    EXPECT_FALSE(menu()->countryPanel()->isVisible());

    ASSERT_TRUE(tap(profileCountryButton()));
    ASSERT_TRUE(chooseRow(77));
    EXPECT_EQ(text(keys::playercountry), "77.png");
    EXPECT_EQ(profileCountryButton()->titleText(), "India");

    // BACK does not undo the choice; the next profile page shows it.
    store->setBool(keys::isFirstLaunch.name, true);
    ASSERT_TRUE(tap(driver.findByText("BACK")));
    EXPECT_EQ(text(keys::playercountry), "77.png");
}

// The row whose box holds POINT, or none.
engine::Node* rowAt(engine::ui::ListView* list, engine::Vec2 point) {
    // World boxes move with the scrolling, so the answer holds only until the list moves again.
    // Rows scrolled out of view are searched too, so callers pass a point inside the list's own
    // box.
    for (engine::Node* row : list->items())
        if (row->worldBoundingBox().contains(point)) return row;
    return nullptr;
}

TEST_F(CountryPicker, TheMouseWheelScrollsTheListUnderThePointer) {
    openFirstProfile();
    ASSERT_TRUE(tap(profileCountryButton()));
    // The wheel acts on what lies under the pointer, so the notches are sent to the middle of the
    // list.
    const engine::Rect box = list()->worldBoundingBox();
    const engine::Vec2 middle{box.midX(), box.midY()};
    // Three notches towards the player, then one back: two notches' worth down the list.
    for (int notch = 0; notch < 3; ++notch) driver.wheel(middle, -1);
    driver.wheel(middle, 1);
    // Three steps down and one up leave 3 - 1 = 2 steps.
    EXPECT_EQ(list()->scrolledDistance().y, 2 * engine::ui::ScrollView::kWheelStep);
    // A notch is a few rows: the first country has left the view, the ones after it come up.
    engine::Node* top = rowAt(list(), {box.midX(), box.maxY() - 10});
    // The point lies 10 below the list's upper edge, so the row found there is the topmost one in
    // view.
    ASSERT_NE(top, nullptr);
    EXPECT_NE(rowName(top), "Afghanistan");
    // Turned far up it stops at the top; nothing was chosen and the picker stays open.
    for (int notch = 0; notch < 10; ++notch) driver.wheel(middle, 1);
    // Ten notches up against two still in hand would overshoot by eight, so the distance has to
    // stop at 0 and not go negative.
    EXPECT_EQ(list()->scrolledDistance().y, 0);
    EXPECT_TRUE(menu()->countryPanel()->isVisibleInTree());
    EXPECT_EQ(text(keys::playercountry), "");
}

// After a drag, a tap chooses the row under it wherever it lands on the row: on its button or above it
// (the button covers the row's lower part only).
TEST_F(CountryPicker, ATapAfterADragChoosesTheRowUnderIt) {
    // A negative fromRowTop is a marker for the button's centre. Any other value is a real
    // distance, so 3 aims just inside the row's upper edge.
    const struct {
        const char* where;
        float fromRowTop;  // points below the top of the row's box
    } taps[] = {{"on the button", -1}, {"above the button", 3}};
    for (const auto& c : taps) {
        SCOPED_TRACE(c.where);
        // The choice of the pass before is cleared. Otherwise a second tap that stored nothing
        // could pass on the old value if both passes landed on the same row.
        store->setText(keys::playercountry.name, "");
        openFirstProfile();
        ASSERT_TRUE(tap(profileCountryButton()));
        const engine::Rect box = list()->worldBoundingBox();
        // Dragging from 60 above the lower edge to 60 below the upper one pulls the content up,
        // which increases the scrolled distance.
        driver.drag({box.midX(), box.minY() + 60}, {box.midX(), box.maxY() - 60});
        // Shows that the list really moved, since the rest of the test means little on an
        // unscrolled list.
        ASSERT_GT(list()->scrolledDistance().y, 100);
        ASSERT_TRUE(menu()->countryPanel()->isVisibleInTree()) << "a drag is no tap";
        // The row is looked up only after the drag, when its box has reached its final place.
        engine::Node* row = rowAt(list(), {box.midX(), box.midY()});
        ASSERT_NE(row, nullptr);
        const engine::Rect rowBox = row->worldBoundingBox();
        const engine::Rect button = rowButton(row)->worldBoundingBox();
        // For the second case the point is the row's horizontal middle at maxY - 3, since maxY is
        // the upper edge.
        const engine::Vec2 at = c.fromRowTop < 0 ? engine::Vec2{button.midX(), button.midY()}
                                                 : engine::Vec2{rowBox.midX(), rowBox.maxY() - c.fromRowTop};
        // Makes sure the chosen point still belongs to the row that the checks below compare with,
        // and not to a neighbour.
        ASSERT_EQ(rowAt(list(), at), row);
        driver.tapAt(at);
        // The row is still read after the tap has closed the picker. This relies on closing only
        // hiding the panel and keeping its rows.
        const int number = rowButton(row)->tag();
        EXPECT_EQ(text(keys::playercountry), std::to_string(number) + ".png");
        EXPECT_EQ(profileCountryButton()->titleText(), rowName(row));
        EXPECT_FALSE(menu()->countryPanel()->isVisible());
    }
}

// A drag that comes back to the row it began on is still a drag: nothing is chosen, the picker stays.
TEST_F(CountryPicker, ADragNeverCountsAsATap) {
    openFirstProfile();
    ASSERT_TRUE(tap(profileCountryButton()));
    // Item 2 is the third row, Algeria. A wrongly counted tap would store its flag.
    engine::Node* row = list()->itemAt(2);
    const engine::Rect button = rowButton(row)->worldBoundingBox();
    const engine::Vec2 start{button.midX(), button.midY()};
    stage.touchBegan(1, start);
    // The finger goes 40 up and then returns to the exact start. Comparing only the first and last
    // points would see no movement, so the picker has to remember that the touch moved in between.
    stage.touchMoved(1, start + engine::Vec2{0, 40});
    stage.touchMoved(1, start);
    stage.touchEnded(1, start);
    EXPECT_EQ(text(keys::playercountry), "");
    EXPECT_TRUE(menu()->countryPanel()->isVisibleInTree());
}

// Looks at which widgets a touch would reach, without sending one, so a page widget that reacts
// silently would be noticed too.
TEST_F(CountryPicker, TheOpenPickerKeepsTouchesFromThePageBeneath) {
    openFirstProfile();
    ASSERT_TRUE(tap(profileCountryButton()));
    engine::ui::Layout* panel = menu()->countryPanel();
    const engine::Rect box = panel->worldBoundingBox();
    // The point is 2 inside the panel's corner, so it tests the panel's own area and not just its
    // list.
    const std::vector<engine::Widget*> targets = stage.touchTargetsAt({box.minX() + 2, box.minY() + 2});
    ASSERT_FALSE(targets.empty());
    // The panel has to come last among the targets: a widget of the page listed after it would
    // still be offered the touch.
    EXPECT_EQ(targets.back(), panel);
}

}  // namespace
