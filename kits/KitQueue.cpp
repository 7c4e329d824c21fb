#include "kits/KitQueue.h"

#include <algorithm>

namespace kits {

void KitQueue::post(double delaySeconds, std::function<void()> call) {
    waiting_.push_back(Waiting{time_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(call)});
}

void KitQueue::deliver(float dt) {
    time_ += dt;
    // Take out what is due first: a callback may post more, and those wait for a later frame.
    std::vector<Waiting> due;
    auto firstLater = std::stable_partition(waiting_.begin(), waiting_.end(),
                                            [&](const Waiting& waiting) { return waiting.due <= time_; });
    std::move(waiting_.begin(), firstLater, std::back_inserter(due));
    waiting_.erase(waiting_.begin(), firstLater);
    std::sort(due.begin(), due.end(), [](const Waiting& a, const Waiting& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Waiting& waiting : due) waiting.call();
}

}  // namespace kits
