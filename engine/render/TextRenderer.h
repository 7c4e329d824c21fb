#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/LabelStyle.h"

namespace engine {

// A text laid out and drawn into a picture.
struct RenderedText {
    Image image;       // in pixels, content scale times the points
    Size contentSize;  // in points: the box, plus the outline and shadow around it
    std::vector<std::string> lines;
};

// Lays out and draws text with TrueType fonts: line breaks, wrapping at a width, alignment, bold, outline
// and shadow; glyphs the font lacks come from the fallback font (the chat's emoji). Needs no GL context.
class TextRenderer {
  public:
    static RenderedText render(std::string_view utf8, const LabelStyle& style, float contentScale);
    // The same layout without the picture (its image stays empty): the size and lines render() would give.
    static RenderedText measure(std::string_view utf8, const LabelStyle& style, float contentScale);

  private:
    static RenderedText layOut(std::string_view utf8, const LabelStyle& style, float contentScale, bool draw);
};

}  // namespace engine
