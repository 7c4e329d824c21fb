/*
 * Turns a calendar moment into seconds and lets it run on with an injected source of elapsed time.
 * set() stores the moment together with the source's reading, now() adds the whole seconds gone
 * since that reading, and localTime() converts the sum back to a calendar. parse() checks a text
 * and yields a moment that set() can take.
 */
#include "engine/services/SetClock.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// All DIGITS characters must belong to the number: "1x" stops after one of two, so the end check
// gives nothing instead of 1.
std::optional<int> field(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    const char* begin = text.data() + at;
    auto [end, failure] = std::from_chars(begin, begin + digits, value);
    if (failure != std::errc() || end != begin + digits) return std::nullopt;
    return value;
}

}  // namespace

SetClock::SetClock(CalendarTime start, Elapsed elapsed) : elapsed_(std::move(elapsed)) {
    set(start);
}

void SetClock::set(CalendarTime start) {
    startSeconds_ = secondsOfCalendar(start);
    // Both starting points are taken together; without a time source the clock stands still at
    // START.
    startElapsed_ = elapsed_ ? elapsed_() : 0;
}

std::int64_t SetClock::now() const {
    const double passed = elapsed_ ? elapsed_() - startElapsed_ : 0;
    // The stage's clock adds up frames of 1/60 s: five seconds of them may fall a hair short of 5.
    constexpr double kFrameNoise = 1e-6;
    // A sum of 4.9999999 s becomes 5.0000009 and counts as 5.
    return startSeconds_ + static_cast<std::int64_t>(std::floor(passed + kFrameNoise));
}

CalendarTime SetClock::localTime() const {
    return calendarOfSeconds(now());
}

std::optional<CalendarTime> SetClock::parse(std::string_view text) {
    // 0123456789012345678
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto year = field(text, 0, 4);
    const auto month = field(text, 5, 2);
    const auto day = field(text, 8, 2);
    const auto hour = field(text, 11, 2);
    const auto minute = field(text, 14, 2);
    const auto second = field(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *year < 1970) return std::nullopt;
    CalendarTime wanted;
    wanted.year = *year;
    wanted.month = *month;
    wanted.day = *day;
    wanted.hour = *hour;
    wanted.minute = *minute;
    wanted.second = *second;
    // A date that does not exist comes back from the round trip as another one.
    const CalendarTime normal = calendarOfSeconds(secondsOfCalendar(wanted));
    // 2023-02-29 comes back as 2023-03-01, so month and day differ.
    if (normal.year != wanted.year || normal.month != wanted.month || normal.day != wanted.day ||
        normal.hour != wanted.hour || normal.minute != wanted.minute || normal.second != wanted.second)
        return std::nullopt;
    // The normalised copy is returned because WANTED has no weekday or day of the year filled in.
    return normal;
}

}  // namespace engine
