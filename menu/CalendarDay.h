#pragma once

#include "engine/services/Clock.h"

// A day of the local calendar as the daily gates store it: the day of the year counted from 0, and the
// calendar year.
struct CalendarDay {
    int dayOfYear = 0;
    int year = 1970;

    // The day before TODAY; on 1 January the last day of the previous year (364, or 365 in a leap year).
    static CalendarDay yesterdayOf(const engine::CalendarTime& today);
    static bool isLeapYear(int year);

    bool operator==(const CalendarDay&) const = default;
};
