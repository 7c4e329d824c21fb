/*
 * Shows a percentage of a sprite's picture without drawing the sprite itself. The timer holds a
 * reference to the sprite and reads its frame, tint, opacity and blend mode afresh on each draw.
 * ProgressGeometry turns the visible share into triangles, and the mesh takes them to the renderer
 * with the node's transform.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Renderer.h"
#include "engine/render/DisplayScale.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProgressGeometry.h"
#include "engine/render/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = track(new ProgressTimer());
    timer->setAnchorPoint({0.5f, 0.5f});
    if (sprite) {
        // Paired with the release in the destructor; sprite_ would dangle if the other owners let
        // go first.
        sprite->retain();
        timer->sprite_ = sprite;
        timer->setContentSize(sprite->contentSize());
    }
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

std::string ProgressTimer::describePicture() const {
    return sprite_ ? sprite_->describePicture() : std::string();
}

void ProgressTimer::setPercentage(float percentage) {
    // A NaN would pass through clamp, so non-finite input becomes 0; infinity therefore empties
    // the timer instead of filling it.
    percentage_ = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!sprite_ || !sprite_->hasPicture() || percentage_ <= 0) return;
    const SpriteFrame& frame = sprite_->spriteFrame();
    Rect place = frame.trimmedRectInPoints(DisplayScale::current());
    Color3B own = displayedColor();
    Color3B tint = sprite_->color();
    // Multiplying over 255 leaves 255 neutral: 200 tinted by 128 gives 200 * 128 / 255 = 100.
    Color4B color{static_cast<uint8_t>(own.r * tint.r / 255), static_cast<uint8_t>(own.g * tint.g / 255),
                  static_cast<uint8_t>(own.b * tint.b / 255),
                  static_cast<uint8_t>(displayedOpacity() * sprite_->opacity() / 255)};
    Mesh mesh;
    if (type_ == Type::Radial) {
        ProgressGeometry::radial(mesh, place, frame.uv(), color, midpoint_, percentage_, reverse_);
    } else {
        ProgressGeometry::bar(mesh, place, frame.uv(), color, midpoint_, barChangeRate_, percentage_);
    }
    mesh.draw(renderer, frame.texture.get(), sprite_->blendMode(), nodeToWorld);
}

}  // namespace engine
