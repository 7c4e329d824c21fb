#pragma once

#include <cstdint>

namespace ludo::rules {

// A player colour as the panels and tokens are tinted with it.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr bool operator==(const Rgb&) const = default;
};

}  // namespace ludo::rules
