#pragma once

#include <string>

#include "engine/core/Widget.h"

namespace pawnloom_host {

// A filled rectangle that answers a tap with a click sound.
class ColourPanel : public engine::Widget {
  public:
    static ColourPanel* create(engine::Size size, engine::Color4B colour, std::string clickSound);
    const char* kind() const override { return "ColourPanel"; }
    void draw(engine::Renderer& renderer, const engine::Affine& nodeToWorld) override;
    void onTouchEnded(const engine::Touch& touch) override;

  private:
    ColourPanel(engine::Size size, engine::Color4B colour, std::string clickSound);

    engine::Color4B colour_;
    std::string clickSound_;
};

}  // namespace pawnloom_host
