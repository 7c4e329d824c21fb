#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

enum class TextAlignment : uint8_t { Left, Center, Right };
enum class VerticalAlignment : uint8_t { Top, Center, Bottom };

// How a label's text looks. Sizes are in points.
struct LabelStyle {
    std::string fontFile = "fonts/Arial Bold.ttf";  // a resource name, or a path to a font file
    float fontSize = 12;
    Color4B color{255, 255, 255, 255};
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    // 0 = as wide as the text; otherwise lines wrap at this width.
    float width = 0;
    // 0 = as tall as the wrapped text; otherwise the text is placed inside this height.
    float height = 0;
    bool bold = false;
    bool outline = false;
    Color4B outlineColor{0, 0, 0, 255};
    float outlineWidth = 0;
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 255};
    Vec2 shadowOffset{2, -2};  // y up, like every other offset

    bool operator==(const LabelStyle&) const = default;
};

}  // namespace engine
