#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/services/Clock.h"

namespace engine {

// A wall clock set to a moment of the local calendar that runs on from there with a time source: the
// stage's clock, so that under control commands it moves only with "advance" and a scripted run can cross
// midnight. Its calendar is the one it was set to, free of any time-zone rule.
class SetClock : public Clock {
  public:
    // Seconds from an arbitrary start; only differences are used.
    using Elapsed = std::function<double()>;

    SetClock(CalendarTime start, Elapsed elapsed);

    std::int64_t now() const override;
    CalendarTime localTime() const override;

    // Sets the clock to START from this moment on.
    void set(CalendarTime start);

    // "YYYY-MM-DD HH:MM:SS" as a moment of the calendar, day of the year and weekday filled in; nothing for
    // any other text or a date that does not exist (2023-02-29, 13th month, 24:00:00).
    static std::optional<CalendarTime> parse(std::string_view text);

  private:
    std::int64_t startSeconds_ = 0;
    double startElapsed_ = 0;
    Elapsed elapsed_;
};

}  // namespace engine
