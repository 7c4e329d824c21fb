#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/LabelStyle.h"
#include "engine/render/Texture.h"

namespace engine::ui {

// A widget's text, laid out and drawn into a texture by the text renderer; its content size is the text's.
class TextNode : public Node {
  public:
    static TextNode* create(const std::string& text, const LabelStyle& style);
    const char* kind() const override { return "TextNode"; }
    std::string describeText() const override { return text_; }

    void set(const std::string& text, const LabelStyle& style);
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    TextNode();

  private:
    std::string text_;
    LabelStyle style_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine::ui
