#include "engine/services/TestClock.h"

#include <ctime>

namespace engine {

TestClock::TestClock(CalendarTime local, std::int64_t epochSeconds)
    : local_(local), epochSeconds_(epochSeconds) {}

void TestClock::set(CalendarTime local, std::int64_t epochSeconds) {
    local_ = local;
    epochSeconds_ = epochSeconds;
}

void TestClock::advance(std::int64_t seconds) {
    epochSeconds_ += seconds;
    // timegm/gmtime_r do the calendar arithmetic without any time-zone rule getting in the way.
    std::tm parts{};
    parts.tm_year = local_.year - 1900;
    parts.tm_mon = local_.month - 1;
    parts.tm_mday = local_.day;
    parts.tm_hour = local_.hour;
    parts.tm_min = local_.minute;
    parts.tm_sec = local_.second;
    const std::time_t moved = timegm(&parts) + static_cast<std::time_t>(seconds);
    gmtime_r(&moved, &parts);
    local_ = CalendarTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_yday,
                          parts.tm_wday,        parts.tm_hour,    parts.tm_min,  parts.tm_sec};
}

}  // namespace engine
