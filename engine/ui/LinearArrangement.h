#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

// The arithmetic of linear layouts and list views: nodes one after another along a flow (top down or left
// to right), each moved so that its bounding box sits where its margins and gravity say.
class LinearArrangement {
  public:
    struct Item {
        Node* node = nullptr;
        LayoutParameter parameter;
    };

    // The length the items take along the flow: their boxes, margins and `spacing` between neighbours.
    static float lengthAlongFlow(const std::vector<Item>& items, bool vertical, float spacing);
    // Places the items in a container of `size`; `fallback` stands for an item's gravity when it has none.
    static void arrange(const std::vector<Item>& items, bool vertical, Size size, Gravity fallback,
                        float spacing);
    // The parameter of a widget child, or the default one for any other node.
    static LayoutParameter parameterOf(const Node* node);

  private:
    static void placeBox(Node* node, Vec2 lowerLeft);
    static float crossPositionVertical(const Item& item, float width, float boxWidth, Gravity fallback);
    static float crossPositionHorizontal(const Item& item, float height, float boxHeight, Gravity fallback);
};

}  // namespace engine::ui
