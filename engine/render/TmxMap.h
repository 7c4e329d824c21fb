#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/TmxLayer.h"
#include "engine/render/TmxTileset.h"

namespace engine {

// An orthogonal TMX tile map: its size in tiles, the tile size in pixels, tilesets and tile layers.
class TmxMap {
  public:
    // Nothing, with the reason in `error`, when the text is not an orthogonal map we can read. `folder` is
    // the map's folder among the resources, against which tileset pictures and external tilesets resolve.
    static std::optional<TmxMap> parse(std::string_view xml, std::string_view folder = {},
                                       std::string* error = nullptr);
    static std::optional<TmxMap> loadResource(std::string_view name, std::string* error = nullptr);

    int width() const { return width_; }    // columns
    int height() const { return height_; }  // rows
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    const std::vector<TmxTileset>& tilesets() const { return tilesets_; }
    const std::vector<TmxLayer>& layers() const { return layers_; }
    const TmxLayer* layer(std::string_view name) const;
    // The tileset a tile id belongs to: the one with the highest first id not above it.
    const TmxTileset* tilesetFor(int gid) const;

    // The lower-left corner of the tile at (column, row), row 0 at the top, in points for the given content
    // scale: (column x tile width, (rows - 1 - row) x tile height).
    Vec2 positionAt(int column, int row, float contentScale = 1) const;
    Size sizeInPoints(float contentScale = 1) const;

  private:
    int width_ = 0;
    int height_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    std::vector<TmxTileset> tilesets_;
    std::vector<TmxLayer> layers_;
};

}  // namespace engine
