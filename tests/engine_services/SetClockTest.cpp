// The settable wall clock: the texts it takes, and how it runs on with its time source across midnight
// and the year's end.

#include <gtest/gtest.h>

#include "engine/services/SetClock.h"

namespace {

using engine::SetClock;

TEST(SetClock, TakesOnlyRealDatesInItsOneForm) {
    // 29 February is day 59 counted from 0: 31 days of January plus 28 before it.
    const auto leap = SetClock::parse("2024-02-29 23:59:59");
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->dayOfYear, 59);
    EXPECT_EQ(leap->weekday, 4);
    // Besides impossible dates and times, this refuses a missing part, another separator, a
    // one-digit month, a date before 1970, a trailing space, and a sign that keeps the length
    // right.
    for (const char* bad : {"2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-06-15 24:00:00", "2024-06-15",
                            "2024-06-15T10:00:00", "2024-6-15 10:00:00", "tomorrow", "",
                            "1969-12-31 23:59:59", "2024-06-15 10:00:00 ", "+024-06-15 10:00:00"})
        EXPECT_FALSE(SetClock::parse(bad)) << bad;
}

TEST(SetClock, RunsOnWithItsTimeSourceIntoTheNextYear) {
    double elapsed = 100;
    SetClock clock(*SetClock::parse("2024-12-31 23:59:30"), [&] { return elapsed; });
    EXPECT_EQ(clock.localTime().dayOfYear, 365);
    // 23:59:30 plus 29.5 seconds is still the old year; one more second gives 00:00:00.5, read as
    // second 0.
    elapsed += 29.5;
    EXPECT_EQ(clock.localTime().year, 2024);
    elapsed += 1;
    const engine::CalendarTime next = clock.localTime();
    EXPECT_EQ(next.year, 2025);
    EXPECT_EQ(next.dayOfYear, 0);
    EXPECT_EQ(next.second, 0);
    // Setting restarts the count from the time source's present reading, so 3600 more seconds make
    // 08:00 into 09:00.
    clock.set(*SetClock::parse("2025-03-01 08:00:00"));
    EXPECT_EQ(clock.localTime().dayOfYear, 59);
    elapsed += 3600;
    EXPECT_EQ(clock.localTime().hour, 9);
}

}  // namespace
