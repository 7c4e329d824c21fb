/*
 * Compares both stored ints with today's date and overwrites them unless both match, so any
 * different date opens the gate, even an earlier one.
 */
#include "menu/DayGate.h"

#include "app/StorageWrapper.h"
#include "engine/services/Clock.h"

bool DayGate::passToday(StorageWrapper& storage, const engine::CalendarTime& today) const {
    if (storage.getIntegerForKey(dayKey_) == today.dayOfYear &&
        storage.getIntegerForKey(yearKey_) == today.year)
        return false;
    storage.setIntegerForKey(dayKey_, today.dayOfYear);
    storage.setIntegerForKey(yearKey_, today.year);
    return true;
}
