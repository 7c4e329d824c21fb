#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"

namespace engine {

// A named part of a texture. Sizes and offsets are in the texture's pixels: `rect` is where the trimmed
// picture lies in the texture (its size as the picture stands, before any rotation in the sheet),
// `originalSize` the untrimmed picture, `offset` how far the trimmed part's centre sits from the untrimmed
// centre (y up).
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;

    // A frame showing a whole texture.
    static SpriteFrame wholeTexture(std::shared_ptr<Texture> texture);

    // The texture coordinates of the part as it lies in the texture.
    UvRect uv() const;
    // Where the trimmed part goes inside the untrimmed picture, in points (origin at its lower-left).
    Rect trimmedRectInPoints(float contentScale) const;
    Size originalSizeInPoints(float contentScale) const;
};

}  // namespace engine
