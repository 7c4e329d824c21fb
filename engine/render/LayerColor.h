#pragma once

#include "engine/core/Node.h"

namespace engine {

// A plain coloured rectangle. Like every layer it stands on its lower-left corner at its position, whatever
// its anchor point.
class LayerColor : public Node {
  public:
    static LayerColor* create(Color4B color, float width, float height);
    static LayerColor* create(Color4B color);  // as large as the visible area

    const char* kind() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    LayerColor() { setPlacedByLowerLeftCorner(true); }
};

}  // namespace engine
