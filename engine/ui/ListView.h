#pragma once

#include <functional>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// The events a list view reports about its items; the numbers are what handlers compare with.
enum class ListViewEvent { SelectionStart = 0, SelectionEnd = 1 };

// A scroll view whose items stand one after another (top down, or left to right when horizontal), with
// `itemsMargin` points between neighbours and the list's gravity across the flow for items that have
// none of their own. The inner container grows with the items.
//
// Selection: a touch that lands on an item (also on a button inside it) starts a selection of that item;
// lifting the finger on the item without dragging ends it. A touch that turns into a drag scrolls instead:
// it ends no selection, so a player scrolling a list never picks a row by letting go.
class ListView : public ScrollView {
  public:
    using EventCallback = std::function<void(ListView* sender, ListViewEvent event)>;

    static ListView* create();
    const char* kind() const override { return "ListView"; }

    void pushBackItem(Node* item);
    void insertItem(Node* item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    std::vector<Node*> items() const;
    Node* itemAt(size_t index) const;
    size_t itemCount() const { return items().size(); }

    Gravity gravity() const { return gravity_; }
    void setGravity(Gravity gravity);
    float itemsMargin() const { return itemsMargin_; }
    void setItemsMargin(float margin);
    // Sizes the container to its items and places them; changes to the list do it themselves.
    void refreshView();

    void setEventCallback(EventCallback callback) { eventCallback_ = std::move(callback); }
    // The item the last selection started on, or -1.
    int selectedIndex() const { return selectedIndex_; }

    void visit(Renderer& renderer, const Affine& parentToWorld) override;

  protected:
    ListView();
    void trackingBegan(const Touch& touch, Widget* sender) override;
    void trackingEnded(const Touch& touch, Widget* sender, bool released) override;

  private:
    int itemIndexFor(const Touch& touch, Widget* sender) const;
    void emit(ListViewEvent event);

    std::vector<WeakRef<Node>> items_;
    Gravity gravity_ = Gravity::None;
    float itemsMargin_ = 0;
    EventCallback eventCallback_;
    int selectedIndex_ = -1;
    int pressedIndex_ = -1;
};

}  // namespace engine::ui
