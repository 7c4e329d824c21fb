#include "kits/SilentKits.h"

#include <gtest/gtest.h>

#include "kits/AdsKit.h"
#include "kits/AdsListener.h"
#include "kits/AnalyticsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/Kits.h"
#include "kits/ShareInfo.h"
#include "kits/ShareKit.h"
#include "kits/SocialKit.h"
#include "kits/SocialShare.h"

namespace kits {
namespace {

class IgnoredAds : public AdsListener {};

// Without the host's kits the game reaches silent ones: no ad starts, nobody is signed in and no listener
// is kept, so nothing ever calls back into a scene that has gone.
TEST(SilentKits, AreWhatTheGameReachesWithoutTheHostsKits) {
    Kits::install({});
    EXPECT_FALSE(Kits::installed());
    EXPECT_EQ(&Kits::ads(), SilentKits::set().ads);
    EXPECT_FALSE(Kits::ads().init());
    IgnoredAds listener;
    Kits::ads().setListener(&listener);
    EXPECT_EQ(Kits::ads().listener(), nullptr);
    Kits::ads().show("ludo-local-banner");
    EXPECT_FALSE(Kits::gamesServices().isSignedIn());
    Kits::gamesServices().signIn();
    EXPECT_FALSE(Kits::gamesServices().isSignedIn());
    Kits::gamesServices().submitScore("Ludo Leaderboard VS System Player", 100);
    Kits::analytics().logEvent("GUEST LOGIN", "Click", "", 1);
    Kits::share().share(ShareInfo{});
    Kits::social().shareDialog(SocialShare{});
    EXPECT_EQ(Kits::share().listener(), nullptr);
}

}  // namespace
}  // namespace kits
