/*
 * Measures and resizes list rows so that they fit a given height. One function trims a single row
 * to its children, the other scales and spaces the whole list from the rows' content heights, so
 * trimming belongs before fitting.
 */
#include "app/ListRows.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/ListView.h"

namespace app {

void hugChildren(engine::Node* row, float padding) {
    float low = 0;
    float high = 0;
    bool any = false;
    for (engine::Node* child : row->children()) {
        const engine::Rect box = child->boundingBox();
        low = any ? std::min(low, box.minY()) : box.minY();
        high = any ? std::max(high, box.maxY()) : box.maxY();
        any = true;
    }
    if (!any) return;
    for (engine::Node* child : row->children())
        child->setPosition(child->position().x, child->position().y - low + padding);
    // Children spanning 30 to 70 with padding 5 move down by 25 and give a height of 50.
    row->setContentSize({row->contentSize().width, high - low + 2 * padding});
}

void fitRowsInto(engine::ui::ListView* list, float span, float minGap, float maxGap) {
    const std::vector<engine::Node*> items = list->items();
    const float gaps = items.size() > 1 ? static_cast<float>(items.size() - 1) : 0.0f;
    float rows = 0;
    for (engine::Node* item : items) rows += item->contentSize().height;
    const float needed = rows + gaps * minGap;
    // Three rows of 40 with minGap 10 need 140; a span of 100 gives scale 0.714 and gaps of 7.14.
    const float scale = needed > span && needed > 0 ? span / needed : 1.0f;
    for (engine::Node* item : items) item->setScale(scale);
    if (gaps > 0) list->setItemsMargin(std::clamp((span - rows * scale) / gaps, minGap * scale, maxGap));
    list->refreshView();
}

}  // namespace app
