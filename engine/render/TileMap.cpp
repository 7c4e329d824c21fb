/*
 * Turns a TMX map into a node with one child node per layer. create() loads the map and has each
 * layer build its meshes once, one batch per tileset texture, with vertices in the layer's own
 * points. draw() then only transforms those vertices when the placement has changed, and hands
 * each batch to the renderer. The textures come from the shared TextureCache and are kept at full
 * resolution.
 */
#include "engine/render/TileMap.h"

#include <SDL2/SDL_log.h>

#include <limits>

#include "engine/core/Renderer.h"
#include "engine/render/DisplayScale.h"
#include "engine/render/Quad.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Layers sort before any child the game adds, whatever its z-order.
constexpr int kLayerZ = std::numeric_limits<int>::min();

}  // namespace

// Rows count down from the top while y grows upwards: with 10 rows of 32 points, row 0 is at y =
// 288 and row 9 at y = 0.
Vec2 TileMapLayer::positionAt(int column, int row) const {
    return {column * tileSize_.width, (mapRows_ - 1 - row) * tileSize_.height};
}

// Null for a layer that has no drawable tile.
Texture* TileMapLayer::texture() const {
    return batches_.empty() ? nullptr : batches_.front().texture.get();
}

// Needs layer_ filled in first. Empty cells, and tiles whose set or picture cannot be found, leave
// a gap.
void TileMapLayer::build(const TmxMap& map, float contentScale) {
    mapRows_ = map.height();
    tileSize_ = {map.tileWidth() / contentScale, map.tileHeight() / contentScale};
    setContentSize(map.sizeInPoints(contentScale));
    for (int row = 0; row < layer_.height; ++row) {
        for (int column = 0; column < layer_.width; ++column) {
            int gid = layer_.gidAt(column, row);
            const TmxTileset* set = gid > 0 ? map.tilesetFor(gid) : nullptr;
            int x = 0, y = 0;
            if (set == nullptr || !set->tileRect(gid, x, y)) continue;
            auto texture = TextureCache::shared().addImage(set->imageSource);
            if (!texture) continue;
            // Tiles touch in the set and on the board: each keeps its own edge pixels.
            if (!texture->keepsFullResolution()) TextureCache::shared().keepFullResolution(*texture);
            // Batches are drawn in the order their textures first appear in the layer, not cell by
            // cell.
            auto batch = std::find_if(batches_.begin(), batches_.end(),
                                      [&](const Batch& b) { return b.texture == texture; });
            if (batch == batches_.end()) batch = batches_.insert(batches_.end(), Batch{texture, {}, {}});
            // Indices are 16 bits wide, so a batch stops at 65532 vertices, which is 16383 tiles;
            // tiles past that are left out.
            if (batch->mesh.vertices.size() + 4 > std::numeric_limits<uint16_t>::max()) continue;
            auto tw = static_cast<float>(texture->pixelWidth());
            auto th = static_cast<float>(texture->pixelHeight());
            // Picture pixels to 0..1: a 32 pixel tile at x = 64 in a 256 pixel wide set spans 0.25
            // to 0.375.
            UvRect uv{x / tw, y / th, (x + set->tileWidth) / tw, (y + set->tileHeight) / th};
            Vec2 origin = positionAt(column, row);
            // The size is the set's, not the map's, so a tile larger than its cell reaches past it
            // from the lower-left corner.
            Rect place(origin.x, origin.y, set->tileWidth / contentScale, set->tileHeight / contentScale);
            // The layer's opacity from the file goes into the vertex colours (0.5 gives 127); the
            // node's own opacity comes in at place().
            auto opacity = static_cast<uint8_t>(layer_.opacity * 255);
            Quad quad = Quad::make(place, uv, Affine::identity(), {255, 255, 255, opacity});
            uint32_t flags = layer_.flagsAt(column, row);
            quad.flip((flags & TmxLayer::kFlipHorizontal) != 0, (flags & TmxLayer::kFlipVertical) != 0);
            auto base = batch->mesh.vertices.size();
            batch->mesh.vertices.insert(batch->mesh.vertices.end(), quad.vertices.begin(),
                                        quad.vertices.end());
            // The quad's indices count from its own first vertex, so the third tile of a batch
            // adds 8.
            for (uint16_t index : Quad::kIndices)
                batch->mesh.indices.push_back(static_cast<uint16_t>(base + index));
        }
    }
}

void TileMapLayer::draw(Renderer& renderer, const Affine& nodeToWorld) {
    Placement placement{nodeToWorld, displayedOpacity(), displayedColor()};
    // placed_ is empty before the first draw and so differs from any placement, which makes that
    // draw fill the vertices.
    if (placed_ != placement) place(placement);
    for (const auto& batch : batches_) {
        if (!batch.mesh.empty())
            renderer.drawTriangles(batch.texture.get(), BlendMode::Alpha, batch.placed, batch.mesh.indices);
    }
}

void TileMapLayer::place(const Placement& placement) {
    for (auto& batch : batches_)
        batch.mesh.placeInto(batch.placed, placement.toWorld, placement.opacity, placement.tint);
    placed_ = placement;
}

TileMap* TileMap::create(const std::string& tmxFile) {
    std::string error;
    auto map = TmxMap::loadResource(tmxFile, &error);
    if (!map) {
        SDL_Log("Tile map: cannot load \"%s\": %s", tmxFile.c_str(), error.c_str());
        return nullptr;
    }
    auto* node = track(new TileMap());
    node->file_ = tmxFile;
    node->map_ = std::move(*map);
    float scale = DisplayScale::current();
    node->setContentSize(node->map_.sizeInPoints(scale));
    for (const auto& layer : node->map_.layers()) {
        auto* layerNode = new TileMapLayer();
        layerNode->layer_ = layer;
        layerNode->setName(layer.name);
        layerNode->setVisible(layer.visible);
        // build() reads both layer_ and the map, so it comes after they are set.
        layerNode->build(node->map_, scale);
        // The count before push_back gives the layers rising z-orders from kLayerZ, in the order
        // of the file.
        node->addChild(layerNode, kLayerZ + static_cast<int>(node->layers_.size()));
        node->layers_.push_back(layerNode);
    }
    return node;
}

// The first match wins when layers share a name; null when none has it.
TileMapLayer* TileMap::layerNamed(const std::string& name) const {
    for (TileMapLayer* layer : layers_) {
        if (layer->layerName() == name) return layer;
    }
    return nullptr;
}

Vec2 TileMap::positionAt(int column, int row) const {
    return map_.positionAt(column, row, DisplayScale::current());
}

Size TileMap::tileSize() const {
    float scale = DisplayScale::current();
    return {map_.tileWidth() / scale, map_.tileHeight() / scale};
}

}  // namespace engine
