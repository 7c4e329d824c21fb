// The texts the menu hands a match, and the day before a date of the local calendar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/CalendarDay.h"
#include "menu/SequenceText.h"

namespace {

TEST(SequenceText, JoinsColoursWithDashesOnlyBetween) {
    EXPECT_EQ(SequenceText::ofColours({2, 3, 0, 1}), "2-3-0-1");
    EXPECT_EQ(SequenceText::ofColours({0, 2}), "0-2");
    EXPECT_EQ(SequenceText::ofColours({3}), "3");
}

TEST(SequenceText, NamesLoseEveryDashAndAnEmptyNameBecomesItsPlaceholder) {
    struct Case {
        std::vector<std::string> names;
        std::string expected;
    };
    const std::vector<std::string> placeholders{"USER1", "USER2"};
    const Case cases[] = {
        {{"Ann", ""}, "Ann-USER2"},    {{"", ""}, "USER1-USER2"}, {{"Mary-Jo", "Bob"}, "MaryJo-Bob"},
        {{"---", "-Bo-"}, "USER1-Bo"}, {{"Ann"}, "Ann-USER2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SequenceText::ofNames(c.names, placeholders), c.expected) << c.names[0];
    }
}

TEST(CalendarDay, YesterdayStaysInTheYearOrGoesToTheLastDayOfThePreviousOne) {
    struct Case {
        int year;
        int dayOfYear;
        CalendarDay expected;
    };
    const Case cases[] = {
        {2024, 166, {165, 2024}},  // mid-June
        {2024, 1, {0, 2024}},      // 2 January
        {2024, 0, {364, 2023}},    // 1 January after a common year
        {2025, 0, {365, 2024}},    // 1 January after a leap year
        {2001, 0, {365, 2000}},    // 2000 was a leap year
        {1901, 0, {364, 1900}},    // 1900 was not
    };
    for (const Case& c : cases) {
        engine::CalendarTime today;
        today.year = c.year;
        today.dayOfYear = c.dayOfYear;
        EXPECT_EQ(CalendarDay::yesterdayOf(today), c.expected) << c.year << " day " << c.dayOfYear;
    }
}

}  // namespace
