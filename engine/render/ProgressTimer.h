#pragma once

#include "engine/core/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite's picture: a radial sweep from a midpoint (clockwise from straight up, or
// counter-clockwise when reversed) or a bar. The percentage runs from 0 to 100 and is drawn exactly.
class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    const char* kind() const override { return "ProgressTimer"; }
    std::string describePicture() const override;

    Sprite* sprite() const { return sprite_; }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    float percentage() const { return percentage_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 barChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    ProgressTimer() = default;

  private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
