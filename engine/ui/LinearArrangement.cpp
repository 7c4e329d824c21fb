/*
 * Computes where nodes go in a row or column and moves them there. A cursor walks along the flow,
 * adding each node's bounding box, margins and spacing, while gravity picks the position across
 * it. It keeps no state, so callers pass in the container's size and a fallback gravity.
 */
#include "engine/ui/LinearArrangement.h"

#include "engine/ui/Control.h"

namespace engine::ui {

LayoutParameter LinearArrangement::parameterOf(const Node* node) {
    if (auto* control = dynamic_cast<const Control*>(node)) return control->layoutParameter();
    return {};
}

float LinearArrangement::lengthAlongFlow(const std::vector<Item>& items, bool vertical, float spacing) {
    float length = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Margin& m = items[i].parameter.margin;
        Size box = items[i].node->boundingBox().size;
        length += vertical ? m.top + box.height + m.bottom : m.left + box.width + m.right;
        // Spacing counts only between neighbours: two boxes 40 high with margins of 5 above and
        // below and spacing 10 take 50 + 50 + 10 = 110.
        if (i > 0) length += spacing;
    }
    return length;
}

void LinearArrangement::arrange(const std::vector<Item>& items, bool vertical, Size size, Gravity fallback,
                                float spacing) {
    // The y axis points up, so a column starts at the container's height and the cursor falls. In
    // a height of 200, a box 40 high with margins of 5 and spacing 10 gets its bottom at 155, and
    // the cursor moves to 140.
    float cursor = vertical ? size.height : 0;
    for (const Item& item : items) {
        const Margin& m = item.parameter.margin;
        Size box = item.node->boundingBox().size;
        if (vertical) {
            float bottom = cursor - m.top - box.height;
            placeBox(item.node, {crossPositionVertical(item, size.width, box.width, fallback), bottom});
            cursor = bottom - m.bottom - spacing;
        } else {
            float left = cursor + m.left;
            placeBox(item.node, {left, crossPositionHorizontal(item, size.height, box.height, fallback)});
            cursor = left + box.width + m.right + spacing;
        }
    }
}

void LinearArrangement::placeBox(Node* node, Vec2 lowerLeft) {
    // The box's corner sits at a fixed offset from the position, whatever the anchor, scale or rotation.
    Vec2 offset = node->position() - node->boundingBox().origin;
    node->setPosition(lowerLeft + offset);
}

float LinearArrangement::crossPositionVertical(const Item& item, float width, float boxWidth,
                                               Gravity fallback) {
    Gravity gravity = item.parameter.gravity == Gravity::None ? fallback : item.parameter.gravity;
    const Margin& m = item.parameter.margin;
    switch (gravity) {
        case Gravity::Right:
            return width - m.right - boxWidth;
        case Gravity::CenterHorizontal:
            // Unequal margins shift the centre by half their difference: width 100, box 40, left
            // 10 and right 0 give 30 + 5 = 35.
            return (width - boxWidth) / 2 + (m.left - m.right) / 2;
        // Left lands here, and so do gravities meant for the other axis, such as Top.
        default:
            return m.left;
    }
}

float LinearArrangement::crossPositionHorizontal(const Item& item, float height, float boxHeight,
                                                 Gravity fallback) {
    Gravity gravity = item.parameter.gravity == Gravity::None ? fallback : item.parameter.gravity;
    const Margin& m = item.parameter.margin;
    switch (gravity) {
        case Gravity::Bottom:
            return m.bottom;
        case Gravity::CenterVertical:
            return (height - boxHeight) / 2 + (m.bottom - m.top) / 2;
        // Top and the horizontal gravities all end at the top edge.
        default:
            return height - m.top - boxHeight;
    }
}

}  // namespace engine::ui
