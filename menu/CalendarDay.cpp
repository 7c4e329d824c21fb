/*
 * Calendar arithmetic on zero-based days, crossing into the previous year only from day 0.
 */
#include "menu/CalendarDay.h"

CalendarDay CalendarDay::yesterdayOf(const engine::CalendarTime& today) {
    if (today.dayOfYear > 0) return {today.dayOfYear - 1, today.year};
    const int previousYear = today.year - 1;
    // Day 0 of 2025 gives {365, 2024}.
    return {isLeapYear(previousYear) ? 365 : 364, previousYear};
}

bool CalendarDay::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
