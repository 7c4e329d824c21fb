#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

// The sheets' text forms of points, sizes and rectangles: "{x,y}", "{w,h}" and "{{x,y},{w,h}}".
class SheetGeometry {
  public:
    static std::optional<Vec2> point(std::string_view text);
    static std::optional<Size> size(std::string_view text);
    static std::optional<Rect> rect(std::string_view text);
};

}  // namespace engine
