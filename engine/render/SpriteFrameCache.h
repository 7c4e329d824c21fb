#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PlistValue.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class TextureCache;

// Named frames from sheets. Frame names are their own namespace: a frame "1.png" and a picture file
// "1.png" never stand for each other.
class SpriteFrameCache {
  public:
    explicit SpriteFrameCache(TextureCache& textures);
    static SpriteFrameCache& shared();

    // Adds the frames of a sheet (an XML plist under the resources folder). The texture is the one the
    // sheet's metadata names (beside the sheet), or the sheet's name with ".png". False, and nothing added,
    // when the sheet or its texture cannot be read; frames that do not fit inside the texture are skipped.
    bool addSpriteFramesWithFile(std::string_view plistName);
    bool addSpriteFramesWithFile(std::string_view plistName, std::string_view textureName);
    // The same from an already parsed sheet over a given texture.
    int addSpriteFrames(const PlistValue& sheet, const std::shared_ptr<Texture>& texture,
                        std::string_view source);

    const SpriteFrame* frame(std::string_view name) const;
    bool hasFrame(std::string_view name) const { return frame(name) != nullptr; }
    void addFrame(std::string name, SpriteFrame frame, std::string_view source = {});
    void removeFrame(std::string_view name);
    void removeSpriteFramesFromFile(std::string_view plistName);
    void clear();
    size_t size() const { return frames_.size(); }

  private:
    struct Entry {
        SpriteFrame frame;
        std::string source;  // the sheet it came from
    };

    TextureCache& textures_;
    std::map<std::string, Entry, std::less<>> frames_;
};

}  // namespace engine
