#pragma once

namespace ludo::rules {

// A point in the board map's own coordinates (points, y up), or an offset in tile units.
struct BoardPoint {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const BoardPoint&) const = default;
};

}  // namespace ludo::rules
