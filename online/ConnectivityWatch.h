#pragma once

#include <functional>

#include "engine/core/Node.h"

// Asks the host every 4 s whether the connection is still usable for online play. When it is not, and no
// alert is on the screen it watches over (its parent), it reports the loss; it stays quiet while any
// alert is up, which after the first loss is until the scene goes. It draws nothing.
class ConnectivityWatch : public engine::Node {
  public:
    static constexpr float kIntervalSeconds = 4.0f;
    static constexpr const char* kTimerKey = "checkInternetConnection";

    static ConnectivityWatch* create(std::function<void()> onConnectionLost);

    const char* kind() const override { return "ConnectivityWatch"; }
    void checkInternetConnection(float dt);

  protected:
    ConnectivityWatch() = default;

  private:
    std::function<void()> onConnectionLost_;
};
