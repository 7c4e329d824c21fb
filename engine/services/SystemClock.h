#pragma once

#include "engine/services/Clock.h"

namespace engine {

// The real wall clock, in the process's local time zone.
class SystemClock : public Clock {
  public:
    std::int64_t now() const override;
    CalendarTime localTime() const override;

    // The local calendar at SECONDS since the epoch.
    static CalendarTime toLocal(std::int64_t seconds);
};

}  // namespace engine
