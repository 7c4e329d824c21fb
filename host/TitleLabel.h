/*
 * Declares a node that owns both its string and the texture made from it, and is created only
 * through create().
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace pawnloom_host {

// One line of text drawn with the game's font.
class TitleLabel : public engine::Node {
  public:
    static TitleLabel* create(const std::string& text, float fontSize);
    // Reports "Label" rather than the class name, so code that compares kinds must expect that.
    const char* kind() const override { return "Label"; }
    std::string describeText() const override { return text_; }
    void draw(engine::Renderer& renderer, const engine::Affine& nodeToWorld) override;

  private:
    TitleLabel(const std::string& text, float fontSize);

    std::string text_;
    // Null when the text rendered to no pixels.
    std::unique_ptr<engine::Texture> texture_;
};

}  // namespace pawnloom_host
