#pragma once

namespace kits {

class AdsKit;
class AnalyticsKit;
class GamesServicesKit;
class ShareKit;
class SocialKit;

// Where the game finds the five kits. The host installs them once at start-up, before the first scene;
// the game reaches them only through these interfaces. A kit the host has not installed is a silent one
// (SilentKits), so the game never checks that a kit exists before it calls it.
class Kits {
  public:
    struct Set {
        AdsKit* ads = nullptr;
        SocialKit* social = nullptr;
        GamesServicesKit* gamesServices = nullptr;
        AnalyticsKit* analytics = nullptr;
        ShareKit* share = nullptr;
    };

    // The kits are not owned; a set with null members goes back to the silent kits.
    static void install(const Set& set);
    // Whether the host installed all five of its own.
    static bool installed();

    static AdsKit& ads();
    static SocialKit& social();
    static GamesServicesKit& gamesServices();
    static AnalyticsKit& analytics();
    static ShareKit& share();
};

}  // namespace kits
