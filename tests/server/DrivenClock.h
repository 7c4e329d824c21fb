#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace Pawnloom::Testing {

// A clock for the server's loop that stands still until the test moves it on, so that a turn's time passes
// at once and a boundary can be met to the nanosecond.
class DrivenClock {
  public:
    using Clock = std::chrono::steady_clock;

    std::function<Clock::time_point()> function() const {
        return [start = start_, offset = offset_] { return start + Clock::duration(offset->load()); };
    }
    void advance(Clock::duration by) { *offset_ += by.count(); }
    void setElapsed(Clock::duration since) { *offset_ = since.count(); }

  private:
    Clock::time_point start_ = Clock::now();
    std::shared_ptr<std::atomic<Clock::rep>> offset_ = std::make_shared<std::atomic<Clock::rep>>(0);
};

}  // namespace Pawnloom::Testing
