#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/render/TmxMap.h"

// The board as the match scene shows it on a 450 x 800 screen: the tile map and the board picture share a
// centre; the picture is stretched vertically to the panel's height over its width, the map to the
// picture's height x 0.954 over its own height. Maps the point where the scene puts a node on a tile into
// pixels of the unscaled board picture.
class BoardGeometry {
  public:
    using Tile = std::pair<int, int>;  // (column, row), row 0 at the top

    BoardGeometry(const engine::TmxMap& map, int pictureWidthPx, int pictureHeightPx);

    // The pixel of the board picture under tile point + (dx, dy) tiles.
    std::pair<double, double> pixelAt(Tile tile, double dx, double dy) const;
    // How much larger a picture added to the map shows, against one added to the board picture.
    double mapToPictureScaleY() const { return mapScaleY_ / pictureScaleY_; }
    double tileWidthPx() const { return map_.tileWidth(); }

    static std::vector<Tile> path(int colour);
    static const std::array<std::array<Tile, 4>, 4>& yards();
    static const std::array<Tile, 4>& homes();
    static const std::array<Tile, 4>& badges();
    static const std::array<Tile, 8>& safeSquares();
    static const std::array<Tile, 52>& ring();

  private:
    const engine::TmxMap& map_;
    double contentScale_;
    double pictureW_, pictureH_;  // points
    double pictureScaleY_;
    double mapScaleY_;
};
