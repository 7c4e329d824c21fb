#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kits {

// Callbacks that the kit stand-ins owe the game, run on the main thread by deliver(), which the frame
// loop calls once a frame with the frame's time. A call posted with no delay runs in the next
// deliver(), never inside the kit call that posted it, as a real kit answers later.
class KitQueue {
  public:
    void post(double delaySeconds, std::function<void()> call);
    void deliver(float dt);

    double time() const { return time_; }
    bool empty() const { return waiting_.empty(); }

  private:
    struct Waiting {
        double due;
        std::uint64_t order;
        std::function<void()> call;
    };

    std::vector<Waiting> waiting_;
    double time_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace kits
