/*
 * Reads the system time and splits it into local calendar fields.
 */
#include "engine/services/SystemClock.h"

#include <ctime>

namespace engine {

std::int64_t SystemClock::now() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

CalendarTime SystemClock::localTime() const {
    return toLocal(now());
}

CalendarTime SystemClock::toLocal(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&time, &parts);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 11 become 2024 and 12; tm_yday and
    // tm_wday stay zero-based.
    return CalendarTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_yday,
                        parts.tm_wday,        parts.tm_hour,    parts.tm_min,  parts.tm_sec};
}

}  // namespace engine
