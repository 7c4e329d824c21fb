#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One tile layer: a global tile id per cell, row 0 at the top; 0 is an empty cell.
struct TmxLayer {
    static constexpr uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr uint32_t kFlipVertical = 0x40000000u;
    static constexpr uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr uint32_t kGidMask = 0x1FFFFFFFu;

    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1;
    std::vector<uint32_t> cells;  // as stored, flip bits included

    // The tile id without its flip bits; 0 outside the layer.
    int gidAt(int column, int row) const;
    uint32_t flagsAt(int column, int row) const;
};

}  // namespace engine
