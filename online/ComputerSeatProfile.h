#pragma once

#include <array>
#include <string_view>

// What the computer seat of a public room is made up from: a first name and a flag (its avatar is one of
// the bundled ones).
struct ComputerSeatProfile {
    // Entry 0 is never drawn: the name is drawn from 1 to 116.
    static constexpr int kNameCount = 117;
    static constexpr int kFlagCount = 195;
    static const std::array<std::string_view, kNameCount>& names();
};
