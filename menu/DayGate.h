#pragma once

#include "app/SettingKey.h"

class StorageWrapper;

namespace engine {
struct CalendarTime;
}

// A once-a-day gate kept in two stored ints: the day of the year and the year it last opened, on the
// local calendar of the engine's clock.
class DayGate {
  public:
    DayGate(const app::SettingKey& dayKey, const app::SettingKey& yearKey)
        : dayKey_(dayKey), yearKey_(yearKey) {}

    // True when the gate has not opened on TODAY's date; it then stores TODAY, so that it stays shut for
    // the rest of the day.
    bool passToday(StorageWrapper& storage, const engine::CalendarTime& today) const;

  private:
    const app::SettingKey& dayKey_;
    const app::SettingKey& yearKey_;
};
