#pragma once

#include "engine/services/Clock.h"

namespace engine {

// A clock that stands still until told otherwise. Its calendar is that of the stored local time, so a
// test can say "31 December, 23:59" without caring about the machine's time zone.
class TestClock : public Clock {
  public:
    explicit TestClock(CalendarTime local = {}, std::int64_t epochSeconds = 0);

    std::int64_t now() const override { return epochSeconds_; }
    CalendarTime localTime() const override { return local_; }

    void set(CalendarTime local, std::int64_t epochSeconds);
    // Moves both the epoch time and the calendar on by SECONDS (the calendar by normalising the date).
    void advance(std::int64_t seconds);

  private:
    CalendarTime local_;
    std::int64_t epochSeconds_;
};

}  // namespace engine
