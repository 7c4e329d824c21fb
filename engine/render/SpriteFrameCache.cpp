/*
 * Turns sprite sheets into named frames and answers lookups by name. A sheet is parsed and its
 * texture loaded first; then each entry is read according to the sheet's format number, checked
 * against the texture's bounds and stored under its name and aliases. Stored frames share
 * ownership of their texture, so the picture stays alive while a frame from it is stored or a copy
 * is held elsewhere. Each entry also remembers which sheet it came from, which is what lets a
 * whole sheet be removed later.
 */
#include "engine/render/SpriteFrameCache.h"

#include <SDL2/SDL_log.h>

#include <filesystem>
#include <optional>

#include "engine/render/PlistReader.h"
#include "engine/render/SheetGeometry.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Relative names resolve against the sheet's own folder: "ui/menu.plist" naming "menu.png" gives
// "ui/menu.png". With neither metadata key filled in, the sheet's extension is swapped instead,
// which keeps the folder as well.
std::string textureBesideSheet(std::string_view plistName, const PlistValue& sheet) {
    std::filesystem::path plist{std::string(plistName)};
    const PlistValue& metadata = sheet["metadata"];
    std::string named = metadata["textureFileName"].text(metadata["realTextureFileName"].text());
    if (named.empty()) return plist.replace_extension(".png").string();
    return (plist.parent_path() / named).string();
}

// The frame of one entry in any of the sheet formats 0 to 3; nothing when its geometry does not read.
std::optional<SpriteFrame> readFrame(const PlistValue& entry, int format) {
    SpriteFrame frame;
    if (format == 0) {
        frame.rect =
            Rect(static_cast<float>(entry["x"].number()), static_cast<float>(entry["y"].number()),
                 static_cast<float>(entry["width"].number()), static_cast<float>(entry["height"].number()));
        frame.offset = Vec2(static_cast<float>(entry["offsetX"].number()),
                            static_cast<float>(entry["offsetY"].number()));
        frame.originalSize = Size(static_cast<float>(entry["originalWidth"].number()),
                                  static_cast<float>(entry["originalHeight"].number()));
    } else if (format == 3) {
        auto rect = SheetGeometry::rect(entry["textureRect"].text());
        // Only the rectangle is essential. An unreadable offset falls back to zero and an
        // unreadable source size to the trimmed size, so such a frame is treated as untrimmed.
        if (!rect) return std::nullopt;
        frame.rect = *rect;
        frame.rotated = entry["textureRotated"].truth();
        frame.offset = SheetGeometry::point(entry["spriteOffset"].text()).value_or(Vec2());
        frame.originalSize = SheetGeometry::size(entry["spriteSourceSize"].text()).value_or(rect->size);
    } else {
        // Every format number other than 0 and 3 is read with these keys, including the 2 assumed
        // when the sheet gives none.
        auto rect = SheetGeometry::rect(entry["frame"].text());
        if (!rect) return std::nullopt;
        frame.rect = *rect;
        frame.rotated = entry["rotated"].truth();
        frame.offset = SheetGeometry::point(entry["offset"].text()).value_or(Vec2());
        frame.originalSize = SheetGeometry::size(entry["sourceSize"].text()).value_or(rect->size);
    }
    if (frame.rect.size.width <= 0 || frame.rect.size.height <= 0) return std::nullopt;
    // A source size that is not positive on either axis is replaced whole, so an accepted frame
    // has positive sizes throughout.
    if (frame.originalSize.width <= 0 || frame.originalSize.height <= 0) frame.originalSize = frame.rect.size;
    return frame;
}

// The rectangle keeps the upright size, so a rotated frame covers swapped sides in the texture: a
// 30 by 10 picture occupies 10 by 30 there. Touching the right or bottom border still counts as
// inside.
bool liesInside(const SpriteFrame& frame, const Texture& texture) {
    float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x >= 0 && frame.rect.origin.y >= 0 &&
           frame.rect.origin.x + w <= static_cast<float>(texture.pixelWidth()) &&
           frame.rect.origin.y + h <= static_cast<float>(texture.pixelHeight());
}

}  // namespace

SpriteFrameCache::SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache(TextureCache::shared());
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistName) {
    std::string error;
    auto sheet = PlistReader::parseResource(plistName, &error);
    if (!sheet) {
        SDL_Log("Sprite frames: cannot read sheet \"%.*s\": %s", static_cast<int>(plistName.size()),
                plistName.data(), error.c_str());
        return false;
    }
    // Loading comes after parsing because the texture's name may stand in the sheet. Both failures
    // return before any frame is stored, so frames already present stay as they were.
    auto texture = textures_.addImage(textureBesideSheet(plistName, *sheet));
    if (!texture) return false;
    addSpriteFrames(*sheet, texture, plistName);
    // True means that the sheet and texture were read; individual frames may still have been
    // skipped with a log line.
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistName, std::string_view textureName) {
    std::string error;
    auto sheet = PlistReader::parseResource(plistName, &error);
    if (!sheet) {
        SDL_Log("Sprite frames: cannot read sheet \"%.*s\": %s", static_cast<int>(plistName.size()),
                plistName.data(), error.c_str());
        return false;
    }
    auto texture = textures_.addImage(textureName);
    if (!texture) return false;
    addSpriteFrames(*sheet, texture, plistName);
    return true;
}

// The texture is dereferenced at once, so it must not be null. The result counts accepted entries,
// not names: an entry with two aliases stores three names and adds one.
int SpriteFrameCache::addSpriteFrames(const PlistValue& sheet, const std::shared_ptr<Texture>& texture,
                                      std::string_view source) {
    int format = static_cast<int>(sheet["metadata"]["format"].number(2));
    // Frames touch in the sheet: a smaller copy would blend each one's edge with its neighbour's.
    textures_.keepFullResolution(*texture);
    int added = 0;
    for (const auto& [name, entry] : sheet["frames"].dictionary()) {
        auto frame = readFrame(entry, format);
        if (!frame || !liesInside(*frame, *texture)) {
            SDL_Log("Sprite frames: skipping frame \"%s\" of \"%.*s\"", name.c_str(),
                    static_cast<int>(source.size()), source.data());
            continue;
        }
        frame->texture = texture;
        // Aliases receive copies, so they must be stored before the frame is moved into its main
        // name below.
        for (const auto& alias : entry["aliases"].array()) addFrame(alias.text(), *frame, source);
        addFrame(name, std::move(*frame), source);
        ++added;
    }
    return added;
}

// The pointer leads into the map's own node. Adding other names does not move it, but removing
// this name or clearing the cache invalidates it, and adding the same name again changes the frame
// behind it.
const SpriteFrame* SpriteFrameCache::frame(std::string_view name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : &found->second.frame;
}

void SpriteFrameCache::addFrame(std::string name, SpriteFrame frame, std::string_view source) {
    // A name already present is overwritten together with its source. The frame then belongs to
    // the later sheet, and removing the earlier sheet leaves it in place.
    frames_[std::move(name)] = Entry{std::move(frame), std::string(source)};
}

void SpriteFrameCache::removeFrame(std::string_view name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) frames_.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plistName) {
    // Sources are compared as plain text, so the name must be spelled just as it was when the
    // sheet was added.
    std::erase_if(frames_, [&](const auto& entry) { return entry.second.source == plistName; });
}

void SpriteFrameCache::clear() {
    frames_.clear();
}

}  // namespace engine
