/*
 * Looks up a cell at row * width + column and splits it: 0x80000005 gives id 5 from gidAt and the
 * horizontal flip bit from flagsAt.
 */
#include "engine/render/TmxLayer.h"

namespace engine {

int TmxLayer::gidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    return static_cast<int>(cells[static_cast<size_t>(row) * width + column] & kGidMask);
}

uint32_t TmxLayer::flagsAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    return cells[static_cast<size_t>(row) * width + column] & ~kGidMask;
}

}  // namespace engine
