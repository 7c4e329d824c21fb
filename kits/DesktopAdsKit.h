#pragma once

#include <set>
#include <string>

#include "kits/AdsKit.h"

namespace engine {
class Journal;
class SettingsStore;
}  // namespace engine

namespace kits {

class KitQueue;

// The desktop stand-in: journals every call and answers as an ad network would. A placement whose
// name holds "reward" is a rewarded video, one holding "interstitial" a full-screen ad, any other a
// banner. A full-screen ad covers the screen on the next frame and is dismissed kDisplaySeconds later;
// a rewarded video grants its reward (kRewardCurrency, kRewardAmount) just before it is dismissed.
// The switch "desktop.ads.failFirstInit" makes the first init fail.
class DesktopAdsKit : public AdsKit {
  public:
    static constexpr double kDisplaySeconds = 1.0;
    static constexpr const char* kRewardCurrency = "coins";
    static constexpr double kRewardAmount = 1000.0;

    DesktopAdsKit(KitQueue& queue, engine::Journal* journal, const engine::SettingsStore* store);

    bool init() override;
    void setListener(AdsListener* listener) override;
    void removeListener() override;
    AdsListener* listener() const override { return listener_; }
    void cache(const std::string& placement) override;
    void show(const std::string& placement) override;
    void hide(const std::string& placement) override;

    // A reward for the last rewarded video shown (as though it was watched once more), at once. False
    // when no listener is there to take it.
    bool grantReward();

    bool initialised() const { return initialised_; }
    // Banners now on screen.
    const std::set<std::string>& visibleBanners() const { return visibleBanners_; }

  private:
    enum class Kind { Banner, Interstitial, RewardedVideo };
    static Kind kindOf(const std::string& placement);
    void showFullScreen(const std::string& placement, Kind kind);
    // Runs CALL with the listener there is when the frame comes, if any.
    void later(double delay, void (*call)(AdsListener&, const std::string&), const std::string& placement);

    KitQueue& queue_;
    engine::Journal* journal_;
    const engine::SettingsStore* store_;
    AdsListener* listener_ = nullptr;
    bool initialised_ = false;
    int initCalls_ = 0;
    std::set<std::string> visibleBanners_;
    std::string lastRewardedPlacement_;
};

}  // namespace kits
