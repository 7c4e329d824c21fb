#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"

namespace pawnloom_host {

// The four corners of a node's content box in the world, as one textured or solid quad.
void drawQuad(engine::Renderer& renderer, const engine::Affine& nodeToWorld, engine::Size size,
              engine::Color4B color, const engine::Texture* texture);

}  // namespace pawnloom_host
