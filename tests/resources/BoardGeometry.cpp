/*
 * Recomputes the match screen's layout and carries a tile position through it back to a pixel of
 * the board picture. The constructor fixes the scales once, and pixelAt() applies them around the
 * shared centre. The static tables hold tile coordinates from 0 to 14, and path() joins the ring,
 * a colour's column and its home into one walk. The map is kept by reference, so it must outlive
 * the object.
 */
#include "tests/resources/BoardGeometry.h"

#include <cmath>

namespace {

constexpr double kDesignWidth = 480;
constexpr double kScreenW = 450, kScreenH = 800;

}  // namespace

BoardGeometry::BoardGeometry(const engine::TmxMap& map, int pictureWidthPx, int pictureHeightPx)
    : map_(map), contentScale_(std::min(768.0 / 320.0, 1024.0 / 480.0)) {
    // For a 1024 x 1024 picture the content scale is min(2.4, 2.133) = 2.133, so the picture
    // measures 480 points each way. visibleH is then 853.3, panelH 460.8 and pictureScaleY_ 0.96.
    pictureW_ = pictureWidthPx / contentScale_;
    pictureH_ = pictureHeightPx / contentScale_;
    const double visibleH = kDesignWidth * kScreenH / kScreenW;
    const double panelH = 0.54 * visibleH;
    // Cut to two decimals, 480 / 853.3 gives 0.56, which is not above 0.57, so k is 0.954.
    const double factor = std::floor(kDesignWidth / visibleH * 100) / 100;
    const double k = factor > 0.57f ? 0.88 : 0.954;
    pictureScaleY_ = panelH / pictureW_;
    mapScaleY_ = pictureH_ * k / (map.sizeInPoints(static_cast<float>(contentScale_)).height);
}

std::pair<double, double> BoardGeometry::pixelAt(Tile tile, double dx, double dy) const {
    const auto scale = static_cast<float>(contentScale_);
    const auto point = map_.positionAt(tile.first, tile.second, scale);
    const auto size = map_.sizeInPoints(scale);
    const double tileW = map_.tileWidth() / contentScale_, tileH = map_.tileHeight() / contentScale_;
    // Offsets from the shared centre as shown on screen; the map keeps its width, the picture too.
    const double shownX = point.x + dx * tileW - size.width / 2;
    // Only y carries the map's stretch; dividing by the picture's own stretch below turns the
    // shown offset back into unscaled picture points.
    const double shownY = (point.y + dy * tileH - size.height / 2) * mapScaleY_;
    const double pictureX = pictureW_ / 2 + shownX;
    const double pictureY = pictureH_ / 2 + shownY / pictureScaleY_;
    // y is flipped because points count upwards and picture rows downwards. Zero offset in a 1024
    // pixel picture is point (240, 240) and pixel (512, 512).
    return {pictureX * contentScale_, (pictureH_ - pictureY) * contentScale_};
}

const std::array<BoardGeometry::Tile, 52>& BoardGeometry::ring() {
    // The order matters: the squares run clockwise, and colour c starts at index 13 * c, so colour
    // 1 starts at (8, 1).
    static const std::array<Tile, 52> tiles = {{
        {1, 6},  {2, 6},  {3, 6},  {4, 6},  {5, 6},  {6, 5},  {6, 4},  {6, 3},  {6, 2},  {6, 1},  {6, 0},
        {7, 0},  {8, 0},  {8, 1},  {8, 2},  {8, 3},  {8, 4},  {8, 5},  {9, 6},  {10, 6}, {11, 6}, {12, 6},
        {13, 6}, {14, 6}, {14, 7}, {14, 8}, {13, 8}, {12, 8}, {11, 8}, {10, 8}, {9, 8},  {8, 9},  {8, 10},
        {8, 11}, {8, 12}, {8, 13}, {8, 14}, {7, 14}, {6, 14}, {6, 13}, {6, 12}, {6, 11}, {6, 10}, {6, 9},
        {5, 8},  {4, 8},  {3, 8},  {2, 8},  {1, 8},  {0, 8},  {0, 7},  {0, 6},
    }};
    return tiles;
}

std::vector<BoardGeometry::Tile> BoardGeometry::path(int colour) {
    static const std::array<std::array<Tile, 5>, 4> columns = {{
        {{{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}},
        {{{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}}},
        {{{13, 7}, {12, 7}, {11, 7}, {10, 7}, {9, 7}}},
        {{{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}}},
    }};
    std::vector<Tile> squares;
    // Position 50 is the last ring square before the column: colour 1 ends at index (13 + 50) % 52
    // = 11, tile (7, 0), then turns into (7, 1). The ring square just behind the start is left
    // out. colour must be 0 to 3.
    for (int p = 0; p <= 50; ++p) squares.push_back(ring()[(13 * colour + p) % 52]);
    for (const auto& tile : columns[colour]) squares.push_back(tile);
    squares.push_back(homes()[colour]);
    return squares;
}

const std::array<std::array<BoardGeometry::Tile, 4>, 4>& BoardGeometry::yards() {
    static const std::array<std::array<Tile, 4>, 4> tiles = {{
        {{{4, 3}, {2, 3}, {2, 1}, {4, 1}}},
        {{{11, 1}, {13, 1}, {11, 3}, {13, 3}}},
        {{{11, 10}, {13, 10}, {13, 12}, {11, 12}}},
        {{{4, 12}, {2, 12}, {2, 10}, {4, 10}}},
    }};
    return tiles;
}

const std::array<BoardGeometry::Tile, 4>& BoardGeometry::homes() {
    static const std::array<Tile, 4> tiles = {{{6, 7}, {7, 6}, {8, 7}, {7, 8}}};
    return tiles;
}

const std::array<BoardGeometry::Tile, 4>& BoardGeometry::badges() {
    static const std::array<Tile, 4> tiles = {{{3, 3}, {12, 3}, {12, 12}, {3, 12}}};
    return tiles;
}

const std::array<BoardGeometry::Tile, 8>& BoardGeometry::safeSquares() {
    // Four are the start squares; the others lie 8 steps further along the ring, such as (6, 2) at
    // index 8.
    static const std::array<Tile, 8> tiles = {
        {{6, 13}, {2, 8}, {1, 6}, {6, 2}, {8, 1}, {12, 6}, {13, 8}, {8, 12}}};
    return tiles;
}
