/*
 * Keeps shared textures under string keys and loads a picture file on the first request for it.
 * Beside the textures it remembers which files must stay at full resolution; that set outlives
 * remove() and removeUnused(), so a file loaded again gets the same treatment.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_log.h>

#include "engine/core/Resources.h"
#include "engine/render/PictureHeader.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

namespace {

// Scenes make every page up front; a picture whose header gives its size is decoded only once it is shown.
std::shared_ptr<Texture> loadPicture(std::string_view fileName) {
    const auto path = Resources::fullPath(fileName);
    // Only the header is read here, so damaged pixel data shows up later, when the texture first
    // decodes the file.
    if (const auto header = path ? PictureHeader::readFile(*path) : std::nullopt)
        return std::make_shared<Texture>(header->width, header->height, std::string(fileName));
    auto image = Image::fromResource(fileName);
    if (!image) {
        SDL_Log("Texture cache: cannot load picture \"%.*s\"", static_cast<int>(fileName.size()),
                fileName.data());
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*image), std::string(fileName));
}

}  // namespace

std::shared_ptr<Texture> TextureCache::addImage(std::string_view fileName) {
    if (auto cached = get(fileName)) return cached;
    auto texture = loadPicture(fileName);
    if (!texture) return nullptr;
    // Set before anyone can bind the texture, so its first upload already has every pixel.
    if (keepsFullResolution(fileName)) texture->keepFullResolution();
    textures_[std::string(fileName)] = texture;
    return texture;
}

void TextureCache::keepFullResolution(Texture& texture) {
    texture.keepFullResolution();
    // A texture without a file has no name to remember, so the setting lasts only as long as that
    // texture.
    if (!texture.resourceName().empty()) fullResolution_.insert(texture.resourceName());
}

bool TextureCache::keepsFullResolution(std::string_view fileName) const {
    return fullResolution_.count(std::string(fileName)) != 0;
}

std::shared_ptr<Texture> TextureCache::addImage(Image image, std::string_view key) {
    auto texture = std::make_shared<Texture>(std::move(image));
    textures_[std::string(key)] = texture;
    return texture;
}

void TextureCache::put(std::string_view key, std::shared_ptr<Texture> texture) {
    textures_[std::string(key)] = std::move(texture);
}

std::shared_ptr<Texture> TextureCache::get(std::string_view key) const {
    auto found = textures_.find(std::string(key));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::remove(std::string_view key) {
    textures_.erase(std::string(key));
}

void TextureCache::removeUnused() {
    // A count of 1 means the map is the only owner.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::clear() {
    textures_.clear();
    // Files loaded after this may be stored smaller again until keepFullResolution() is called for
    // them.
    fullResolution_.clear();
}

}  // namespace engine
