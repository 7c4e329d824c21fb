/*
 * Keeps named observers, each tied to an owner node, and calls the ones whose name matches a post.
 * Removal only resets the callback; the entries are erased when the outermost post ends, so
 * indices stay valid while callbacks add, remove or post.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter::ObserverId NotificationCenter::addObserver(Node* owner, std::string name,
                                                               Callback callback) {
    if (!owner || !callback) return 0;
    owner->markListenersOwned();
    ObserverId id = nextId_++;
    observers_.push_back({id, owner, std::move(name), std::make_shared<Callback>(std::move(callback))});
    return id;
}

void NotificationCenter::removeObserver(ObserverId id) {
    for (auto& o : observers_) {
        if (o.id == id) o.callback.reset();
    }
}

void NotificationCenter::removeObserversOf(const Node* owner) {
    for (auto& o : observers_) {
        if (o.owner.get() == owner) o.callback.reset();
    }
}

void NotificationCenter::post(const std::string& name, const std::any& payload) {
    ++posting_;
    // Observers added by a callback hear the next post, not this one.
    size_t count = observers_.size();
    for (size_t i = 0; i < count && i < observers_.size(); ++i) {
        // This copy keeps the function alive if it removes its own observer or if an addition
        // reallocates the vector.
        std::shared_ptr<Callback> callback = observers_[i].callback;
        Node* owner = observers_[i].owner.get();
        if (!callback || observers_[i].name != name) continue;
        if (!owner) {
            observers_[i].callback.reset();
            continue;
        }
        // An owner that is not running misses this post but stays registered.
        if (owner->isRunning()) (*callback)(payload);
    }
    --posting_;
    if (posting_ == 0) {
        std::erase_if(observers_, [](const Observer& o) { return !o.callback || !o.owner; });
    }
}

}  // namespace engine
