#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"

namespace engine::ui {

// A widget's picture: a whole texture stretched over the node's content size, or cut in nine (the middle
// third of each side stretches, the corners keep their size) when nine-slice is on.
class PictureNode : public Node {
  public:
    static PictureNode* create(const std::string& picture, std::shared_ptr<Texture> texture);
    const char* kind() const override { return "Picture"; }
    std::string describePicture() const override { return picture_; }

    void setNineSlice(bool on) { nineSlice_ = on; }
    bool isNineSlice() const { return nineSlice_; }
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

  protected:
    PictureNode(std::string picture, std::shared_ptr<Texture> texture);

  private:
    void drawPart(Renderer& renderer, const Affine& nodeToWorld, Rect local, UvRect uv, Color4B color) const;
    void drawNineSlice(Renderer& renderer, const Affine& nodeToWorld, Color4B color) const;

    std::string picture_;
    std::shared_ptr<Texture> texture_;
    bool nineSlice_ = false;
};

}  // namespace engine::ui
