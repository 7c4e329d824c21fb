/*
 * Finds a tile's top-left pixel by counting its place in the set along rows of the picture.
 */
#include "engine/render/TmxTileset.h"

namespace engine {

bool TmxTileset::tileRect(int gid, int& x, int& y) const {
    if (!holds(gid) || tileWidth <= 0 || tileHeight <= 0) return false;
    int perRow = columns;
    // The last tile of a row has no gap after it, so one spacing is added back: width 69, margin
    // 1, spacing 1 and tiles of 16 give 68 / 17 = 4.
    if (perRow <= 0) perRow = (imageWidth - 2 * margin + spacing) / (tileWidth + spacing);
    if (perRow <= 0) return false;
    int index = gid - firstGid;
    x = margin + (index % perRow) * (tileWidth + spacing);
    y = margin + (index / perRow) * (tileHeight + spacing);
    return imageHeight == 0 || y + tileHeight <= imageHeight;
}

}  // namespace engine
