#include "engine/render/ClippingNode.h"

#include "engine/core/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = track(new ClippingNode());
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    if (stencil) stencil->retain();
    if (stencil_) stencil_->release();
    stencil_ = stencil;
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    if (stencil_ == nullptr) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    Affine toWorld = parentToWorld * nodeToParentTransform();
    renderer.beginClipMask();
    // The stencil is drawn whatever its own visibility flag says: it shapes the clip, it is never seen.
    bool stencilVisible = stencil_->isVisible();
    stencil_->setVisible(true);
    stencil_->visit(renderer, toWorld);
    stencil_->setVisible(stencilVisible);
    renderer.endClipMask(inverted_);
    const auto& kids = children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) kids[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, toWorld);
    renderer.popClip();
}

bool ClippingNode::passesTouchesToChildren(Vec2 worldPoint) const {
    if (stencil_ == nullptr) return true;
    // The stencil's box in the world, through this node: near enough for touches on round avatars.
    // A stencil without a content size (a draw node) does not hold touches back.
    Size size = stencil_->contentSize();
    if (size.width <= 0 || size.height <= 0) return true;
    Affine toWorld = nodeToWorldTransform() * stencil_->nodeToParentTransform();
    Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(0, 0, size.width, size.height).contains(local) != inverted_;
}

}  // namespace engine
