#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

// A reference to a node that does not own it: get() returns null once the node has been destroyed.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* node) : life_(node ? node->lifeToken() : nullptr) {}  // NOLINT: implicit on purpose

    T* get() const { return life_ && life_->node ? static_cast<T*>(life_->node) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); }

  private:
    std::shared_ptr<NodeLife> life_;
};

}  // namespace engine
