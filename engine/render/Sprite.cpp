/*
 * Holds one frame of a texture and draws it as a single quad. The ways of setting a picture all
 * end in the setSpriteFrame overload that takes a frame, which also resets the content size, so a
 * custom size has to be set afterwards. Drawing fits the trimmed part into the content size,
 * mirrors it if asked and sends it to the renderer already transformed.
 */
#include "engine/render/Sprite.h"

#include <SDL2/SDL_log.h>

#include "engine/core/Renderer.h"
#include "engine/render/DisplayScale.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = track(new Sprite());
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = create();
    sprite->setTexture(fileName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

Sprite* Sprite::createWithTexture(std::shared_ptr<Texture> texture, const std::string& name) {
    Sprite* sprite = create();
    sprite->setTexture(std::move(texture), name);
    return sprite;
}

bool Sprite::setTexture(const std::string& fileName) {
    auto texture = TextureCache::shared().addImage(fileName);
    if (!texture) {
        SDL_Log("Sprite: no picture \"%s\"", fileName.c_str());
        return false;
    }
    setTexture(std::move(texture), fileName);
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture, const std::string& name) {
    setSpriteFrame(SpriteFrame::wholeTexture(std::move(texture)), name);
    // Must follow setSpriteFrame, which turns the flag on; displayFrameName() would otherwise
    // report a file name as a frame name.
    fromFrame_ = false;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    const SpriteFrame* frame = SpriteFrameCache::shared().frame(frameName);
    if (frame == nullptr) {
        SDL_Log("Sprite: no sprite frame \"%s\"", frameName.c_str());
        return false;
    }
    setSpriteFrame(*frame, frameName);
    return true;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame, const std::string& name) {
    // The copy shares ownership of the texture, so the sprite does not depend on the frame it was
    // given staying around.
    frame_ = frame;
    pictureName_ = name;
    fromFrame_ = true;
    setContentSize(frame_.originalSizeInPoints(DisplayScale::current()));
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!frame_.texture) return;
    Rect place = frame_.trimmedRectInPoints(DisplayScale::current());
    // A picture drawn at another content scale than it was made for still fills its content size.
    Size original = frame_.originalSizeInPoints(DisplayScale::current());
    Size content = contentSize();
    // A zero original size would divide by zero. With an original width of 100 and a content width
    // of 50, a part at x 20 and 40 wide lands at x 10, 20 wide.
    if (original.width > 0 && original.height > 0 && !(content == original)) {
        float sx = content.width / original.width;
        float sy = content.height / original.height;
        place = Rect(place.minX() * sx, place.minY() * sy, place.size.width * sx, place.size.height * sy);
    }
    // Trimmed margins can differ from side to side, so the part's place is mirrored too: in a
    // width of 100, a part from 10 to 40 moves to 60 to 90. The quad's flip below mirrors the
    // texture inside it.
    if (flippedX_) place.origin.x = content.width - place.maxX();
    if (flippedY_) place.origin.y = content.height - place.maxY();
    Color3B tint = displayedColor();
    Color4B color{tint.r, tint.g, tint.b, displayedOpacity()};
    Quad quad = Quad::make(place, frame_.uv(), nodeToWorld, color, frame_.rotated);
    quad.flip(flippedX_, flippedY_);
    renderer.drawTriangles(frame_.texture.get(), blend_, quad.vertices, Quad::kIndices);
}

}  // namespace engine
