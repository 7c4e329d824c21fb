/*
 * Plays the part of an ad network without showing an ad. Calls are journalled when there is a
 * journal, and the answers to cache and show go through the KitQueue instead of straight back to
 * the caller. A queued answer looks up listener_ when it runs, so it reaches the listener of that
 * moment, or none. grantReward is the exception and calls the listener directly.
 */
#include "kits/DesktopAdsKit.h"

#include "engine/services/Journal.h"
#include "kits/AdsListener.h"
#include "kits/DesktopSwitches.h"
#include "kits/KitQueue.h"

namespace kits {

// The queued callbacks capture this object, so it must still exist whenever the queue runs them.
// The journal may be null.
DesktopAdsKit::DesktopAdsKit(KitQueue& queue, engine::Journal* journal, const engine::SettingsStore* store)
    : queue_(queue), journal_(journal), store_(store) {}

bool DesktopAdsKit::init() {
    ++initCalls_;
    const bool failFirst = DesktopSwitches(store_).flag(DesktopSwitches::kAdsFailFirstInit,
                                                        DesktopSwitches::kAdsFailFirstInitEnv, false);
    // With the switch on, the first call gives false and the second true; with it off, the first
    // already succeeds.
    initialised_ = !(failFirst && initCalls_ == 1);
    if (journal_) journal_->record("ads.init", {initialised_});
    return initialised_;
}

void DesktopAdsKit::setListener(AdsListener* listener) {
    if (journal_) journal_->record("ads.setListener");
    listener_ = listener;
}

void DesktopAdsKit::removeListener() {
    if (journal_) journal_->record("ads.removeListener");
    listener_ = nullptr;
}

void DesktopAdsKit::cache(const std::string& placement) {
    if (journal_) journal_->record("ads.cache", {placement});
    if (!initialised_) {
        queue_.post(0, [this, placement] {
            if (listener_) listener_->onAdFailedToReceive(placement, "the ads kit is not initialised");
        });
        return;
    }
    // Even with no delay the answer goes through the queue, so the caller has its listener called
    // later.
    later(
        0, [](AdsListener& l, const std::string& p) { l.onAdReceived(p); }, placement);
}

void DesktopAdsKit::show(const std::string& placement) {
    if (journal_) journal_->record("ads.show", {placement});
    if (!initialised_) {
        queue_.post(0, [this, placement] {
            if (listener_) listener_->onAdFailedToReceive(placement, "the ads kit is not initialised");
        });
        return;
    }
    const Kind kind = kindOf(placement);
    if (kind == Kind::Banner) {
        // A banner gets no callback. Showing it twice leaves one entry, and hide removes it.
        visibleBanners_.insert(placement);
        return;
    }
    showFullScreen(placement, kind);
}

void DesktopAdsKit::hide(const std::string& placement) {
    if (journal_) journal_->record("ads.hide", {placement});
    visibleBanners_.erase(placement);
}

// The reward and both dismiss calls share one delay, so their order rests on the order in which
// they are posted here. Keep the reward first.
void DesktopAdsKit::showFullScreen(const std::string& placement, Kind kind) {
    later(
        0, [](AdsListener& l, const std::string& p) { l.onAdWillPresentScreen(p); }, placement);
    if (kind == Kind::RewardedVideo) {
        // Remembered for grantReward, which takes no placement of its own.
        lastRewardedPlacement_ = placement;
        queue_.post(kDisplaySeconds, [this, placement] {
            if (journal_)
                journal_->record("ads.reward", {placement, std::string(kRewardCurrency), kRewardAmount});
            if (listener_) listener_->reward(placement, kRewardCurrency, kRewardAmount);
        });
    }
    later(
        kDisplaySeconds, [](AdsListener& l, const std::string& p) { l.onAdWillDismissScreen(p); }, placement);
    later(
        kDisplaySeconds, [](AdsListener& l, const std::string& p) { l.onAdDidDismissScreen(p); }, placement);
}

bool DesktopAdsKit::grantReward() {
    if (journal_)
        journal_->record("ads.reward", {lastRewardedPlacement_, std::string(kRewardCurrency), kRewardAmount});
    // The reward is journalled even when there is no listener to take it.
    if (!listener_) return false;
    listener_->reward(lastRewardedPlacement_, kRewardCurrency, kRewardAmount);
    return true;
}

// The call is a plain function pointer, so the lambdas passed in cannot capture anything. The
// placement is copied into the queued closure because the caller's string may be gone by then.
void DesktopAdsKit::later(double delay, void (*call)(AdsListener&, const std::string&),
                          const std::string& placement) {
    queue_.post(delay, [this, call, placement] {
        if (listener_) call(*listener_, placement);
    });
}

// "reward" is looked for first, so "interstitial_reward" is a rewarded video. The search is
// case-sensitive: "Reward" alone makes a banner.
DesktopAdsKit::Kind DesktopAdsKit::kindOf(const std::string& placement) {
    if (placement.find("reward") != std::string::npos) return Kind::RewardedVideo;
    if (placement.find("interstitial") != std::string::npos) return Kind::Interstitial;
    return Kind::Banner;
}

}  // namespace kits
