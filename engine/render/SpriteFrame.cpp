/*
 * Converts a frame's pixel rectangle into texture coordinates and into points, allowing for
 * trimmed margins and parts stored rotated.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame SpriteFrame::wholeTexture(std::shared_ptr<Texture> texture) {
    SpriteFrame frame;
    if (texture) {
        auto w = static_cast<float>(texture->pixelWidth());
        auto h = static_cast<float>(texture->pixelHeight());
        frame.rect = Rect(0, 0, w, h);
        frame.originalSize = Size(w, h);
    }
    frame.texture = std::move(texture);
    return frame;
}

UvRect SpriteFrame::uv() const {
    if (!texture || texture->pixelWidth() == 0 || texture->pixelHeight() == 0) return {};
    auto tw = static_cast<float>(texture->pixelWidth());
    auto th = static_cast<float>(texture->pixelHeight());
    // The rectangle keeps the upright picture's size, so a rotated part of 30 by 50 covers 50 by
    // 30 pixels of the texture.
    float w = rotated ? rect.size.height : rect.size.width;
    float h = rotated ? rect.size.width : rect.size.height;
    return {rect.origin.x / tw, rect.origin.y / th, (rect.origin.x + w) / tw, (rect.origin.y + h) / th};
}

Rect SpriteFrame::trimmedRectInPoints(float contentScale) const {
    if (contentScale <= 0) contentScale = 1;
    // The offset runs from the original's centre to the part's centre: a 60 wide part in a 100
    // wide original with offset 5 starts at 20 + 5 = 25 pixels, or 12.5 points at scale 2.
    float left = (originalSize.width - rect.size.width) / 2 + offset.x;
    float bottom = (originalSize.height - rect.size.height) / 2 + offset.y;
    return Rect(left / contentScale, bottom / contentScale, rect.size.width / contentScale,
                rect.size.height / contentScale);
}

Size SpriteFrame::originalSizeInPoints(float contentScale) const {
    if (contentScale <= 0) contentScale = 1;
    return {originalSize.width / contentScale, originalSize.height / contentScale};
}

}  // namespace engine
