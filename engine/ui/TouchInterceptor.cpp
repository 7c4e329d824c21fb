#include "engine/ui/TouchInterceptor.h"

#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/core/Widget.h"

namespace engine::ui {

void TouchInterceptor::forwardToAncestors(TouchPhase phase, const Touch& touch, Widget* sender) {
    // Collected first: a handler may take a node out of the tree while the phase is passed up.
    std::vector<WeakRef<Node>> ancestors;
    for (Node* node = sender->parent(); node; node = node->parent()) {
        if (dynamic_cast<TouchInterceptor*>(node)) ancestors.emplace_back(node);
    }
    WeakRef<Widget> alive(sender);
    for (auto& ancestor : ancestors) {
        Node* node = ancestor.get();
        if (!node || !alive) continue;
        dynamic_cast<TouchInterceptor*>(node)->interceptTouch(phase, touch, sender);
    }
}

}  // namespace engine::ui
