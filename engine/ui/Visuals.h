#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/LabelStyle.h"

namespace engine::ui {

// The widgets' drawing parts, made from the render layer's nodes: a picture (a sprite, or a nine-slice
// sprite) and a label. Widgets keep them as children at the back of their own children.
class Visuals {
  public:
    // Behind every child a game adds.
    static constexpr int kBackgroundZ = -1000000;
    static constexpr int kForegroundZ = -999999;

    // A picture file's size in points; zero when the file is missing or does not decode.
    static Size pictureSize(const std::string& picture);
    // A node showing the picture file with its lower-left corner at its position, stretched (or nine-sliced)
    // to `size`, which setContentSize() changes later; null when the picture cannot be loaded.
    static Node* makePicture(const std::string& picture, Size size, bool nineSlice);

    // A label centred on its position.
    static Label* makeText(const std::string& text, const LabelStyle& style);
    static void updateText(Label* label, const std::string& text, const LabelStyle& style);
};

}  // namespace engine::ui
