/*
 * Runs a repeating timer on a node and turns a failed connection check into a call to the owner.
 */
#include "online/ConnectivityWatch.h"

#include "app/HostQueries.h"
#include "online/OnlineAlert.h"

ConnectivityWatch* ConnectivityWatch::create(std::function<void()> onConnectionLost) {
    auto* watch = track(new ConnectivityWatch());
    watch->onConnectionLost_ = std::move(onConnectionLost);
    watch->schedule(
        kTimerKey, [watch](float dt) { watch->checkInternetConnection(dt); }, kIntervalSeconds);
    return watch;
}

void ConnectivityWatch::checkInternetConnection(float /*dt*/) {
    if (HostQueries::isConnectionFast()) return;
    // Without a parent there is no alert to find, so a failed check is reported straight away.
    if (parent() && parent()->childByTag(OnlineAlert::kTag)) return;
    if (onConnectionLost_) onConnectionLost_();
}
