/*
 * Draws a solid rectangle and plays a sound whenever a touch on it ends. The constructor fixes
 * size, colour and sound, and draw() combines the colour with the node's current opacity on every
 * call.
 */
#include "host/ColourPanel.h"

#include "engine/platform/Platform.h"
#include "engine/services/SoundEffects.h"
#include "host/DrawQuad.h"

namespace pawnloom_host {

ColourPanel* ColourPanel::create(engine::Size size, engine::Color4B colour, std::string clickSound) {
    return track(new ColourPanel(size, colour, std::move(clickSound)));
}

ColourPanel::ColourPanel(engine::Size size, engine::Color4B colour, std::string clickSound)
    : colour_(colour), clickSound_(std::move(clickSound)) {
    setContentSize(size);
    setTouchEnabled(true);
}

void ColourPanel::draw(engine::Renderer& renderer, const engine::Affine& nodeToWorld) {
    engine::Color4B shown = colour_;
    // Scales one alpha by the other: 200 at opacity 128 gives 200 * 128 / 255 = 100. Only a copy
    // is changed, so the fade does not build up over frames.
    shown.a = static_cast<uint8_t>(colour_.a * displayedOpacity() / 255);
    drawQuad(renderer, nodeToWorld, contentSize(), shown, nullptr);
}

void ColourPanel::onTouchEnded(const engine::Touch& touch) {
    engine::Widget::onTouchEnded(touch);
    engine::Platform::current().sound().play(clickSound_);
}

}  // namespace pawnloom_host
