#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// Textures by key: a picture's file name under the resources folder, or any name the caller picks (a
// downloaded picture goes in under its URL). Removing an entry only forgets it here: a sprite that still
// shows the texture keeps it.
class TextureCache {
  public:
    static TextureCache& shared();

    // The cached texture for a picture file, loading it on first use; null when the file does not decode.
    std::shared_ptr<Texture> addImage(std::string_view fileName);
    // Puts a decoded picture in under `key`, replacing whatever was there.
    std::shared_ptr<Texture> addImage(Image image, std::string_view key);
    // Puts TEXTURE in under `key`, replacing whatever was there (a picture made ready ahead of time).
    void put(std::string_view key, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> get(std::string_view key) const;
    bool contains(std::string_view key) const { return get(key) != nullptr; }
    void remove(std::string_view key);
    // TEXTURE is drawn in parts side by side (a sheet, a tile set): it keeps every pixel on the GPU, and so
    // does its file whenever it is loaded again, here or ahead of time.
    void keepFullResolution(Texture& texture);
    bool keepsFullResolution(std::string_view fileName) const;
    // Forgets the textures nobody else holds any more.
    void removeUnused();
    void clear();
    size_t size() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_set<std::string> fullResolution_;  // file names
};

}  // namespace engine
