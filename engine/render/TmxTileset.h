#pragma once

#include <string>

namespace engine {

// One tileset of a tile map: tiles cut from one picture, numbered from `firstGid` left to right, top to
// bottom. Sizes in pixels.
struct TmxTileset {
    int firstGid = 1;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;  // 0 until known from the picture's width
    int tileCount = 0;
    std::string imageSource;  // resource name, resolved against the map's folder
    int imageWidth = 0;
    int imageHeight = 0;

    // The pixel rectangle (x, y from the picture's top-left) of a tile; false when `gid` is not in this set.
    bool tileRect(int gid, int& x, int& y) const;
    bool holds(int gid) const { return gid >= firstGid && (tileCount == 0 || gid < firstGid + tileCount); }
};

}  // namespace engine
