#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Mesh.h"
#include "engine/render/TmxMap.h"

namespace engine {

class Texture;

// One layer of a tile map, drawn by its map below every other child of the map.
class TileMapLayer : public Node {
  public:
    const char* kind() const override { return "TileMapLayer"; }
    const std::string& layerName() const { return layer_.name; }
    const TmxLayer& layer() const { return layer_; }
    int tileGidAt(int column, int row) const { return layer_.gidAt(column, row); }
    Vec2 positionAt(int column, int row) const;
    // The texture of the layer's (first) tileset, whose filtering callers may change.
    Texture* texture() const;

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  private:
    friend class TileMap;
    TileMapLayer() = default;
    void build(const TmxMap& map, float contentScale);

    struct Batch {
        std::shared_ptr<Texture> texture;
        Mesh mesh;
        // The mesh placed in the world as last drawn; the map is static, so it is rebuilt only when the
        // layer's transform, opacity or tint changes.
        std::vector<Vertex> placed;
    };
    struct Placement {
        Affine toWorld;
        uint8_t opacity = 0;
        Color3B tint;
        bool operator==(const Placement&) const = default;
    };
    void place(const Placement& placement);
    TmxLayer layer_;
    int mapRows_ = 0;
    Size tileSize_;  // points
    std::vector<Batch> batches_;
    std::optional<Placement> placed_;
};

// An orthogonal TMX map: its layers, then its children above them, all scaled with the map.
class TileMap : public Node {
  public:
    // Null when the map cannot be read.
    static TileMap* create(const std::string& tmxFile);

    const char* kind() const override { return "TileMap"; }
    std::string describePicture() const override { return file_; }
    const TmxMap& map() const { return map_; }
    TileMapLayer* layerNamed(const std::string& name) const;
    // The lower-left corner of tile (column, row), row 0 at the top, in the map's points.
    Vec2 positionAt(int column, int row) const;
    Size tileSize() const;
    Size mapSize() const { return {static_cast<float>(map_.width()), static_cast<float>(map_.height())}; }

  protected:
    TileMap() = default;

  private:
    std::string file_;
    TmxMap map_;
    std::vector<TileMapLayer*> layers_;
};

}  // namespace engine
