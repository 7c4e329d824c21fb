#pragma once

#include <string>

namespace kits {

// What the ads kit tells its one listener, always on the main thread. Every callback does nothing
// unless overridden.
class AdsListener {
  public:
    virtual ~AdsListener() = default;

    virtual void onAdReceived(const std::string& /*placement*/) {}
    virtual void onAdFailedToReceive(const std::string& /*placement*/, const std::string& /*error*/) {}
    // The ad is about to cover the screen.
    virtual void onAdWillPresentScreen(const std::string& /*placement*/) {}
    virtual void onAdWillDismissScreen(const std::string& /*placement*/) {}
    virtual void onAdDidDismissScreen(const std::string& /*placement*/) {}
    virtual void onAdWillLeaveApplication(const std::string& /*placement*/) {}
    // A rewarded video was watched to its end.
    virtual void reward(const std::string& /*name*/, const std::string& /*currency*/, double /*amount*/) {}
};

}  // namespace kits
