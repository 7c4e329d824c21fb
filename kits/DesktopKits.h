#pragma once

#include <string>
#include <vector>

#include "kits/DesktopAdsKit.h"
#include "kits/DesktopAnalyticsKit.h"
#include "kits/DesktopGamesServicesKit.h"
#include "kits/DesktopShareKit.h"
#include "kits/DesktopSocialKit.h"
#include "kits/KitQueue.h"
#include "kits/Kits.h"

namespace kits {

// The desktop host's five stand-ins with the one queue their answers wait in. The host calls
// deliver(dt) from the stage's frame hook, which is where every kit callback reaches the game.
class DesktopKits {
  public:
    // JOURNAL and STORE may be null; neither is owned.
    DesktopKits(engine::Journal* journal, const engine::SettingsStore* store);

    void deliver(float dt) { queue_.deliver(dt); }
    // Makes these the kits the game reaches through Kits.
    void install();

    // The control command "kit": "kit ads reward" grants a rewarded video's reward, "kit social shared"
    // reports a post as shared, both at once. Returns an error text, empty when the command was done.
    std::string command(const std::vector<std::string>& words);

    DesktopAdsKit& ads() { return ads_; }
    DesktopSocialKit& social() { return social_; }
    DesktopGamesServicesKit& gamesServices() { return gamesServices_; }
    DesktopAnalyticsKit& analytics() { return analytics_; }
    DesktopShareKit& share() { return share_; }
    KitQueue& queue() { return queue_; }

  private:
    KitQueue queue_;
    DesktopAdsKit ads_;
    DesktopSocialKit social_;
    DesktopGamesServicesKit gamesServices_;
    DesktopAnalyticsKit analytics_;
    DesktopShareKit share_;
};

}  // namespace kits
