#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/LabelStyle.h"

namespace engine::ui {

// The widgets' drawing parts, made from the render layer's nodes: a picture (plain or nine-slice) and a
// text. Widgets keep them as children at the back of their own children and talk to them only through
// these calls.
class Visuals {
  public:
    // Behind every child a game adds.
    static constexpr int kBackgroundZ = -1000000;
    static constexpr int kForegroundZ = -999999;

    // A picture file's size in points; zero when the file is missing or does not decode.
    static Size pictureSize(const std::string& picture);
    // A node showing the picture file with its lower-left corner at (0, 0), stretched (or nine-sliced) to
    // `size`; null when the picture cannot be loaded.
    static Node* makePicture(const std::string& picture, Size size, bool nineSlice);
    static void resizePicture(Node* picture, Size size, bool nineSlice);

    // A text node centred on its position, and its size.
    static Node* makeText(const std::string& text, const LabelStyle& style);
    static void updateText(Node* textNode, const std::string& text, const LabelStyle& style);
    static Size textSize(const Node* textNode);
};

}  // namespace engine::ui
