#pragma once

namespace app {

// The one type a settings key is always written and read with.
enum class SettingType { Bool, Int, Text };

// How a key gets its first value on a fresh installation.
enum class FirstValue {
    Absent,         // nothing writes it before its first writer; it reads as false, 0 or ""
    Fixed,          // the menu's first-run block writes the value given in the catalogue
    EachMenuStart,  // the menu writes it every time it is built (device id, version, push token, ...)
    Seed,           // written once when the bonus dates are seeded
    CopyOfKey,      // the menu copies another key's stored value into it
};

}  // namespace app
