#pragma once

#include "engine/core/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (or only where it does not, when inverted). The
// stencil counts by its whole geometry, whatever its opacity: a sprite at opacity 0 clips by its quad, a
// draw node's circle by the circle. The stencil is drawn in the clipping node's space and kept alive by it.
class ClippingNode : public Node {
  public:
    static ClippingNode* create(Node* stencil = nullptr);
    ~ClippingNode() override;

    const char* kind() const override { return "ClippingNode"; }
    Node* stencil() const { return stencil_; }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    // Kept for callers that set it; the whole geometry of the stencil always counts.
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    void visit(Renderer& renderer, const Affine& parentToWorld) override;
    bool passesTouchesToChildren(Vec2 worldPoint) const override;

  protected:
    ClippingNode() = default;

  private:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine
