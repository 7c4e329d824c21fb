#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A moment of the local calendar. month is 1-12, day 1-31, dayOfYear counts from 0 (1 January is 0),
// weekday counts from Sunday = 0.
struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int dayOfYear = 0;
    int weekday = 4;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The calendar's own arithmetic, free of any time-zone rule: the seconds from 1970-01-01 00:00 to TIME
// read as a moment of that calendar, and back (day of the year and weekday filled in).
std::int64_t secondsOfCalendar(const CalendarTime& time);
CalendarTime calendarOfSeconds(std::int64_t seconds);

// Wall time and the local calendar, for the daily gates of the game. The frame loop never reads it:
// animations run on the stage clock. Tests replace the instance with a TestClock.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t now() const = 0;
    // The local calendar at now().
    virtual CalendarTime localTime() const = 0;

    // The clock the game reads; the system clock unless a test installed another.
    static Clock& current();
    // Installs CLOCK as current(); an empty pointer restores the system clock.
    static void install(std::shared_ptr<Clock> clock);
};

}  // namespace engine
