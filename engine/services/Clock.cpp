#include "engine/services/Clock.h"

#include "engine/services/SystemClock.h"

namespace engine {

namespace {
std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

Clock& Clock::current() {
    return *installed();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace engine
