/*
 * Keeps an epoch time and a calendar side by side, neither derived from the other.
 */
#include "engine/services/TestClock.h"

namespace engine {

TestClock::TestClock(CalendarTime local, std::int64_t epochSeconds)
    : local_(local), epochSeconds_(epochSeconds) {}

void TestClock::set(CalendarTime local, std::int64_t epochSeconds) {
    local_ = local;
    epochSeconds_ = epochSeconds;
}

void TestClock::advance(std::int64_t seconds) {
    epochSeconds_ += seconds;
    // Going through seconds carries overflow into the larger fields.
    local_ = calendarOfSeconds(secondsOfCalendar(local_) + seconds);
}

}  // namespace engine
