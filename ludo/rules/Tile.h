#pragma once

namespace ludo::rules {

// A square of the 15 x 15 board map, as (column, row) with row 0 the top row of the map.
struct Tile {
    int column = 0;
    int row = 0;

    constexpr bool operator==(const Tile&) const = default;
};

}  // namespace ludo::rules
