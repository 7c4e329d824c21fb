/*
 * Stretches a picture over the node's content size as up to nine quads in one mesh. Setting a
 * picture copies its frame and resets the content size to the picture's own, so a preferred size
 * has to be set after the picture. Drawing cuts picture and node into matching columns and rows
 * and maps each picture cell onto the node cell in the same place.
 */
#include "engine/render/Scale9Sprite.h"

#include <SDL2/SDL_log.h>

#include <algorithm>

#include "engine/core/Renderer.h"
#include "engine/render/DisplayScale.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, Rect capInsets) {
    auto* sprite = track(new Scale9Sprite());
    sprite->setAnchorPoint({0.5f, 0.5f});
    // A failed lookup is only logged here; the sprite still comes back, without a texture, and
    // draw() shows nothing.
    sprite->setTexture(fileName);
    sprite->capInsets_ = capInsets;
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, Rect capInsets) {
    auto* sprite = track(new Scale9Sprite());
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setSpriteFrame(frameName);
    sprite->capInsets_ = capInsets;
    return sprite;
}

bool Scale9Sprite::setTexture(const std::string& fileName) {
    auto texture = TextureCache::shared().addImage(fileName);
    if (!texture) {
        SDL_Log("Scale9Sprite: no picture \"%s\"", fileName.c_str());
        return false;
    }
    show(SpriteFrame::wholeTexture(std::move(texture)), fileName);
    return true;
}

bool Scale9Sprite::setSpriteFrame(const std::string& frameName) {
    const SpriteFrame* frame = SpriteFrameCache::shared().frame(frameName);
    if (frame == nullptr) {
        SDL_Log("Scale9Sprite: no sprite frame \"%s\"", frameName.c_str());
        return false;
    }
    show(*frame, frameName);
    return true;
}

void Scale9Sprite::show(const SpriteFrame& frame, const std::string& name) {
    frame_ = frame;
    pictureName_ = name;
    setContentSize(originalSize());
}

Size Scale9Sprite::originalSize() const {
    return frame_.originalSizeInPoints(DisplayScale::current());
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& nodeToWorld) {
    // The cells below map picture x straight to texture u, which does not hold for a rotated part,
    // so such a frame draws nothing.
    if (!frame_.texture || frame_.rotated) return;
    Size picture = frame_.rect.size;  // pixels
    float scale = DisplayScale::current();
    Rect centre = capInsets_;
    // A picture of 90 by 60 pixels at scale 2 is 45 by 30 points, so its default centre starts at
    // (15, 10) and measures 15 by 10.
    if (centre.size.width <= 0 || centre.size.height <= 0) {
        centre = Rect(picture.width / scale / 3, picture.height / scale / 3, picture.width / scale / 3,
                      picture.height / scale / 3);
    }
    // Columns and rows of the picture (points, from its top-left) and of the node (points, from the bottom).
    float pw = picture.width / scale, ph = picture.height / scale;
    // Each far border is limited to what the near one leaves, so left + right never exceeds pw and
    // the columns cannot overlap, whatever insets were given.
    float left = std::clamp(centre.minX(), 0.0f, pw), right = std::clamp(pw - centre.maxX(), 0.0f, pw - left);
    float top = std::clamp(centre.minY(), 0.0f, ph), bottom = std::clamp(ph - centre.maxY(), 0.0f, ph - top);
    Size size = contentSize();
    // Shrinks both borders alike when the node is narrower than the two together: 10 and 10 in a
    // node 10 wide give 0.5, so two columns of 5 and no middle. The cap at 1 keeps corners from
    // growing, and the 1e-3 floor avoids dividing by zero without borders.
    float sx = std::min(1.0f, size.width / std::max(left + right, 1e-3f));
    float sy = std::min(1.0f, size.height / std::max(top + bottom, 1e-3f));
    const float pictureX[4] = {0, left, pw - right, pw};
    const float pictureY[4] = {0, top, ph - bottom, ph};
    const float nodeX[4] = {0, left * sx, size.width - right * sx, size.width};
    // Runs downwards, because picture rows count from the top while node y grows upwards.
    const float nodeY[4] = {size.height, size.height - top * sy, bottom * sy, 0};
    UvRect whole = frame_.uv();
    auto u = [&](float x) { return whole.left + (whole.right - whole.left) * x / pw; };
    auto v = [&](float y) { return whole.top + (whole.bottom - whole.top) * y / ph; };
    Color3B tint = displayedColor();
    Color4B color{tint.r, tint.g, tint.b, displayedOpacity()};
    Mesh mesh;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect place(nodeX[column], nodeY[row + 1], nodeX[column + 1] - nodeX[column],
                       nodeY[row] - nodeY[row + 1]);
            if (place.size.width <= 0 || place.size.height <= 0) continue;
            UvRect uv{u(pictureX[column]), v(pictureY[row]), u(pictureX[column + 1]), v(pictureY[row + 1])};
            Quad quad = Quad::make(place, uv, Affine::identity(), color);
            // kIndices starts at 0 for each quad, so it is shifted past the vertices already in
            // the mesh; the second quad added uses 4 to 7.
            auto base = mesh.vertices.size();
            mesh.vertices.insert(mesh.vertices.end(), quad.vertices.begin(), quad.vertices.end());
            for (uint16_t index : Quad::kIndices) mesh.indices.push_back(static_cast<uint16_t>(base + index));
        }
    }
    mesh.draw(renderer, frame_.texture.get(), BlendMode::Alpha, nodeToWorld);
}

}  // namespace engine
