/*
 * Keeps an ordered list of weak references to items that live as children of the scroll view's
 * inner container. Edits change that list or the item's parent, then refreshView() sizes the
 * container and places the items. Touch tracking turns a press into an item index and reports
 * selection start and end.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/ui/LinearArrangement.h"

namespace engine::ui {

ListView* ListView::create() {
    return track(new ListView());
}

ListView::ListView() = default;

std::vector<Node*> ListView::items() const {
    std::vector<Node*> list;
    for (const auto& item : items_) {
        Node* node = item.get();
        // An item destroyed or moved to another parent drops out here, so indices count only the
        // items still in the container.
        if (node && node->parent() == innerContainer()) list.push_back(node);
    }
    return list;
}

Node* ListView::itemAt(size_t index) const {
    auto list = items();
    return index < list.size() ? list[index] : nullptr;
}

void ListView::pushBackItem(Node* item) {
    insertItem(item, items().size());
}

void ListView::insertItem(Node* item, size_t index) {
    if (!item) return;
    // Purges stale references first, so that a position in items_ means the same as an index from
    // items(). The clamp below then turns a too large index into an append.
    std::erase_if(items_, [this](const WeakRef<Node>& ref) {
        return !ref.get() || ref.get()->parent() != innerContainer();
    });
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), WeakRef<Node>(item));
    innerContainer()->addChild(item);
    refreshView();
}

void ListView::removeItem(size_t index) {
    Node* item = itemAt(index);
    if (!item) return;
    // The reference stays in items_, but items() skips it once the parent has changed, and the
    // next insertion erases it.
    item->removeFromParent();
    refreshView();
}

void ListView::removeAllItems() {
    for (Node* item : items()) item->removeFromParent();
    items_.clear();
    selectedIndex_ = -1;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    itemsMargin_ = margin;
    refreshView();
}

void ListView::refreshView() {
    std::vector<LinearArrangement::Item> arranged;
    for (Node* item : items()) arranged.push_back({item, LinearArrangement::parameterOf(item)});
    // Any direction other than Horizontal is laid out as a column.
    bool vertical = direction() != ScrollDirection::Horizontal;
    float length = LinearArrangement::lengthAlongFlow(arranged, vertical, itemsMargin_);
    Size view = contentSize();
    setInnerContainerSize(vertical ? Size{view.width, length} : Size{length, view.height});
    Gravity fallback = gravity_ != Gravity::None ? gravity_ : (vertical ? Gravity::Left : Gravity::Top);
    // Uses the size read back from the container, because a column is placed down from the
    // container's top edge.
    LinearArrangement::arrange(arranged, vertical, innerContainerSize(), fallback, itemsMargin_);
}

void ListView::visit(Renderer& renderer, const Affine& parentToWorld) {
    // Repeats the layout each visible frame, so items that changed size or left the container are
    // followed.
    if (isVisible()) refreshView();
    ScrollView::visit(renderer, parentToWorld);
}

int ListView::itemIndexFor(const Touch& touch, Widget* sender) const {
    auto list = items();
    if (sender != this) {
        // The item is the ancestor of the touched widget that sits directly in the container.
        for (Node* node = sender; node; node = node->parent()) {
            if (node->parent() != innerContainer()) continue;
            auto found = std::find(list.begin(), list.end(), node);
            return found == list.end() ? -1 : static_cast<int>(found - list.begin());
        }
        return -1;
    }
    // The touch began on the list itself, so the items are searched by their world boxes; the
    // first one containing the point wins.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->worldBoundingBox().contains(touch.location)) return static_cast<int>(i);
    }
    return -1;
}

void ListView::trackingBegan(const Touch& touch, Widget* sender) {
    pressedIndex_ = itemIndexFor(touch, sender);
    // A touch outside the items leaves selectedIndex_ at the previous selection.
    if (pressedIndex_ < 0) return;
    selectedIndex_ = pressedIndex_;
    emit(ListViewEvent::SelectionStart);
}

void ListView::trackingEnded(const Touch&, Widget*, bool released) {
    // Decided before pressedIndex_ is cleared, so that the callback runs with the press already
    // closed.
    bool picked = released && !isDragging() && pressedIndex_ >= 0;
    pressedIndex_ = -1;
    if (picked) emit(ListViewEvent::SelectionEnd);
}

void ListView::emit(ListViewEvent event) {
    // Calls a copy, so a handler may replace the list's callback while it is running.
    auto callback = eventCallback_;
    if (callback) callback(this, event);
}

}  // namespace engine::ui
