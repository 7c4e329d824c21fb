#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"

namespace engine {

// Named notifications between parts that do not know each other ("keyboard shown" from a text field to
// its scene). Each observer belongs to a node and lives no longer than it: it is dropped when the node is
// cleaned up or destroyed, and is silent while the node is not running.
class NotificationCenter {
  public:
    using Callback = std::function<void(const std::any& payload)>;
    using ObserverId = uint64_t;

    ObserverId addObserver(Node* owner, std::string name, Callback callback);
    void removeObserver(ObserverId id);
    void removeObserversOf(const Node* owner);
    void post(const std::string& name, const std::any& payload = {});
    void clear() { observers_.clear(); }

  private:
    struct Observer {
        ObserverId id;
        WeakRef<Node> owner;
        std::string name;
        std::shared_ptr<Callback> callback;
    };
    std::vector<Observer> observers_;
    ObserverId nextId_ = 1;
    int posting_ = 0;
};

}  // namespace engine
