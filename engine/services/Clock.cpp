/*
 * Converts between calendar fields and seconds, and holds the one clock that current() hands out
 * and install() replaces.
 */
#include "engine/services/Clock.h"

#include <ctime>

#include "engine/services/SystemClock.h"

namespace engine {

namespace {
// Made on first use, so it is ready even for code that runs during static initialisation.
std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

// timegm and gmtime_r do the calendar arithmetic without any time-zone rule in the way.
std::int64_t secondsOfCalendar(const CalendarTime& time) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0: March 2024 goes in as 124 and 2.
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    return static_cast<std::int64_t>(timegm(&parts));
}

CalendarTime calendarOfSeconds(std::int64_t seconds) {
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&moment, &parts);
    return CalendarTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_yday,
                        parts.tm_wday,        parts.tm_hour,    parts.tm_min,  parts.tm_sec};
}

// The reference may dangle after the next install, so fetch it anew instead of keeping it.
Clock& Clock::current() {
    return *installed();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace engine
