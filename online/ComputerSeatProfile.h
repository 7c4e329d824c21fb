#pragma once

#include <array>
#include <string_view>

// What the computer seat of a public room is made up from: a first name, an avatar and a flag.
struct ComputerSeatProfile {
    // Entry 0 is never drawn: the name is drawn from 1 to 116.
    static constexpr int kNameCount = 117;
    static constexpr int kAvatarCount = 16;
    static constexpr int kFlagCount = 195;
    static const std::array<std::string_view, kNameCount>& names();
    static const std::array<std::string_view, kAvatarCount>& avatars();
};
