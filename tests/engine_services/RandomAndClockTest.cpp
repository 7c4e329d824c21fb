/*
 * Checks the two sources of change a game must be able to hold still in tests: chance and time.
 * Dice are drawn from seeded generators, so equal seeds can be compared roll by roll. Clocks are
 * checked as a hand-driven one, as the process-wide installed one, and as the conversion from
 * epoch seconds to calendar fields.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/SystemClock.h"
#include "engine/services/TestClock.h"

namespace engine {
namespace {

std::vector<int> rolls(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.between(1, 6));
    return values;
}

TEST(Random, SameSeedGivesTheSameDice) {
    Random a(42), b(7);
    const std::vector<int> first = rolls(a, 50);
    // b began with another seed, so matching a's rolls shows that seeding restarts the sequence
    // completely.
    b.seed(42);
    EXPECT_EQ(rolls(b, 50), first);
    a.seed(43);
    EXPECT_NE(rolls(a, 50), first);
}

TEST(Random, BetweenIncludesBothEndsAndNothingElse) {
    Random random(1);
    std::set<int> seen;
    // With 2000 rolls a missing face points to a wrong range rather than bad luck, and the fixed
    // seed makes every run alike.
    for (int i = 0; i < 2000; ++i) {
        const int value = random.between(1, 6);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(random.between(5, 5), 5);
    // With the bounds reversed, the first one is returned.
    EXPECT_EQ(random.between(9, 3), 9);
}

TEST(TestClock, AdvancingCrossesDayAndYearBoundaries) {
    TestClock clock(CalendarTime{2025, 12, 31, 364, 3, 23, 59, 30}, 1767225570);
    // 23:59:30 plus 45 seconds is 00:00:15 on New Year's Day; dayOfYear counts from 0 and weekday
    // moves from 3 to 4.
    clock.advance(45);
    const CalendarTime next = clock.localTime();
    EXPECT_EQ(next.year, 2026);
    EXPECT_EQ(next.month, 1);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.dayOfYear, 0);
    EXPECT_EQ(next.weekday, 4);
    EXPECT_EQ(next.hour, 0);
    EXPECT_EQ(next.second, 15);
    EXPECT_EQ(clock.now(), 1767225615);
    // January's 31 days and February's 28 make 59, which leads to 1 March.
    clock.advance(59 * 86400);
    EXPECT_EQ(clock.localTime().month, 3);
    EXPECT_EQ(clock.localTime().day, 1);
    EXPECT_EQ(clock.localTime().dayOfYear, 59);
}

TEST(Clock, InstalledClockIsWhatTheGameReads) {
    auto fake = std::make_shared<TestClock>(CalendarTime{2024, 2, 29, 59, 4, 12, 0, 0}, 1709208000);
    Clock::install(fake);
    EXPECT_EQ(Clock::current().now(), 1709208000);
    EXPECT_EQ(Clock::current().localTime().dayOfYear, 59);
    // Taking the fake away brings back a running clock, whose time lies after the fake's fixed
    // moment.
    Clock::install(nullptr);
    EXPECT_GT(Clock::current().now(), 1709208000);
}

TEST(SystemClock, CalendarMatchesTheEpochInUtc) {
    // The epoch value is noon in UTC; in another zone the hour, or even the day, would differ.
    setenv("TZ", "UTC", 1);
    tzset();
    const CalendarTime leapDay = SystemClock::toLocal(1709208000);
    EXPECT_EQ(leapDay.year, 2024);
    EXPECT_EQ(leapDay.month, 2);
    EXPECT_EQ(leapDay.day, 29);
    EXPECT_EQ(leapDay.dayOfYear, 59);
    EXPECT_EQ(leapDay.hour, 12);
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace engine
