/*
 * Keeps a container's widgets arranged, draws its background and clips its children. Adding a
 * child, changing the type or size, and each visible visit lead to doLayout(), which hands the
 * widget children to LinearArrangement. A picture background is a child node rebuilt on change,
 * whereas a solid one is a quad drawn in draw().
 */
#include "engine/ui/Layout.h"

#include "engine/core/Renderer.h"
#include "engine/render/Quad.h"
#include "engine/ui/LinearArrangement.h"
#include "engine/ui/Visuals.h"

namespace engine::ui {

Layout* Layout::create() {
    return track(new Layout());
}

Layout::Layout() = default;

void Layout::addChild(Node* child) {
    addChild(child, child->localZOrder(), child->tag());
}

void Layout::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child->tag());
}

void Layout::addChild(Node* child, int zOrder, int tag) {
    Node::addChild(child, zOrder, tag);
    doLayout();
}

void Layout::setLayoutType(LayoutType type) {
    type_ = type;
    doLayout();
}

void Layout::setContentSize(Size size) {
    Control::setContentSize(size);
    if (backgroundNode_) backgroundNode_->setContentSize(size);
    doLayout();
}

void Layout::doLayout() {
    // Absolute matches neither test, so children keep their positions.
    if (type_ == LayoutType::Vertical) arrangeVertically();
    if (type_ == LayoutType::Horizontal) arrangeHorizontally();
}

namespace {

std::vector<LinearArrangement::Item> widgetItems(const Node& layout) {
    std::vector<LinearArrangement::Item> items;
    for (Node* child : layout.children()) {
        // Nodes that aren't widgets are dropped here, so they take no room in the flow.
        if (auto* control = dynamic_cast<Control*>(child))
            items.push_back({control, control->layoutParameter()});
    }
    return items;
}

}  // namespace

void Layout::arrangeVertically() {
    LinearArrangement::arrange(widgetItems(*this), true, contentSize(), Gravity::Left, 0);
}

void Layout::arrangeHorizontally() {
    LinearArrangement::arrange(widgetItems(*this), false, contentSize(), Gravity::Top, 0);
}

void Layout::setBackgroundType(BackgroundType type) {
    backgroundType_ = type;
    // The picture's name is kept when the type changes, so going to Solid and back to Picture
    // shows the same picture again.
    refreshBackgroundPicture();
}

void Layout::setBackgroundPicture(const std::string& picture) {
    backgroundPicture_ = picture;
    backgroundType_ = picture.empty() ? BackgroundType::None : BackgroundType::Picture;
    refreshBackgroundPicture();
}

void Layout::refreshBackgroundPicture() {
    // The old node goes first in every case, so switching to None or Solid also removes the
    // picture.
    if (backgroundNode_) {
        removeChild(backgroundNode_);
        backgroundNode_ = nullptr;
    }
    if (backgroundType_ != BackgroundType::Picture || backgroundPicture_.empty()) return;
    backgroundNode_ = Visuals::makePicture(backgroundPicture_, contentSize(), false);
    // Node::addChild() skips this class's overload and so the doLayout() in it; the background
    // isn't an item to arrange.
    if (backgroundNode_) Node::addChild(backgroundNode_, Visuals::kBackgroundZ);
}

bool Layout::passesTouchesToChildren(Vec2 worldPoint) const {
    // With clipping off, children can be touched even where they stick out of the layout.
    return !clipping_ || clippingRect().contains(worldPoint);
}

void Layout::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (backgroundType_ == BackgroundType::Solid) drawSolidBackground(renderer, nodeToWorld);
}

void Layout::drawSolidBackground(Renderer& renderer, const Affine& nodeToWorld) const {
    Size size = contentSize();
    // Scales the background's opacity by the node's own: 128 and 128 give 128 * 128 / 255, cut to
    // 64.
    auto alpha = static_cast<uint8_t>(backgroundOpacity_ * displayedOpacity() / 255);
    Color4B color{backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, alpha};
    Quad quad = Quad::make({0, 0, size.width, size.height}, {}, nodeToWorld, color);
    renderer.drawTriangles(nullptr, BlendMode::Alpha, quad.vertices, Quad::kIndices);
}

void Layout::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    // Runs before the children are drawn, so they appear at this frame's positions. The hidden
    // case has already returned, which keeps the clip begun below and popClip() paired.
    doLayout();
    Affine nodeToWorld = parentToWorld * nodeToParentTransform();
    if (clipping_) drawClipMask(renderer, nodeToWorld);
    Control::visit(renderer, parentToWorld);
    // Comes after the children so that it covers them, and before popClip() so that it is clipped
    // too.
    drawOverlay(renderer, nodeToWorld);
    if (clipping_) renderer.popClip();
}

// The mask is the content box put through the node's transform, so it turns and scales with the
// layout.
void Layout::drawClipMask(Renderer& renderer, const Affine& nodeToWorld) const {
    Size size = contentSize();
    Quad quad = Quad::make({0, 0, size.width, size.height}, {}, nodeToWorld, Color4B{255, 255, 255, 255});
    renderer.beginClipMask();
    renderer.drawTriangles(nullptr, BlendMode::Alpha, quad.vertices, Quad::kIndices);
    renderer.endClipMask(false);
}

}  // namespace engine::ui
