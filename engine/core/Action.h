#pragma once

#include <limits>
#include <memory>

namespace engine {

class Node;

// Something a node does over time. An action is stepped by its node's frame with the frame's dt and
// consumes exactly the part it needs: step() returns the time left over once it is done, so a sequence hands
// that rest to its next step and stays exact at any frame rate. Make actions with the functions of
// Actions.h.
class Action {
  public:
    static constexpr int kNoTag = -1;
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    virtual ~Action() = default;

    // Starts (or restarts, for a repeat) the action on `target`; captures whatever it starts from.
    virtual void start(Node* target) { target_ = target; }
    // Advances by `dt` seconds; returns the unused part of `dt`, which is non-zero only once done.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Seconds from start to done: 0 for an instant action, kForever for one that never ends.
    virtual double duration() const = 0;
    // A fresh copy that has not started, for repeats.
    virtual std::unique_ptr<Action> clone() const = 0;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* target() const { return target_; }

    // Set when the node stops the action; a sequence or repeat that is stopped by one of its own steps (a
    // call that stops its node's actions) runs nothing further.
    void markStopped() { stopped_ = true; }
    bool isStopped() const { return stopped_ || (container_ && container_->isStopped()); }

  protected:
    Action() = default;
    Action(const Action& other) : tag_(other.tag_) {}
    Action& operator=(const Action&) = delete;
    // For actions made of other actions: `part` now belongs to this one.
    void adopt(Action& part) { part.container_ = this; }

    Node* target_ = nullptr;

  private:
    const Action* container_ = nullptr;
    int tag_ = kNoTag;
    bool stopped_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace engine
