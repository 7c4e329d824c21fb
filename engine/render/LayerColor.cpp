/*
 * Splits one RGBA colour into the node's colour and opacity, then fills the content rectangle with
 * the displayed values of both, through an untextured mesh built afresh on each draw.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Renderer.h"
#include "engine/core/Stage.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shapes.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = track(new LayerColor());
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->setContentSize({width, height});
    return layer;
}

LayerColor* LayerColor::create(Color4B color) {
    Stage* stage = Stage::currentOrNull();
    // Without a current stage the size falls back to 480 by 320, so a layer can still be created.
    Size visible = stage ? stage->visibleSize() : Size(480, 320);
    return create(color, visible.width, visible.height);
}

void LayerColor::draw(Renderer& renderer, const Affine& nodeToWorld) {
    Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Color3B tint = displayedColor();
    Mesh mesh;
    Shapes::solidRect(mesh, {0, 0}, {size.width, size.height}, {tint.r, tint.g, tint.b, displayedOpacity()});
    mesh.draw(renderer, nullptr, BlendMode::Alpha, nodeToWorld);
}

}  // namespace engine
