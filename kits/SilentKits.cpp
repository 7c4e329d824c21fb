/*
 * Supplies the do-nothing kits that Kits falls back on. Their methods ignore their arguments and
 * keep no state, so one shared instance of each serves every caller and calls may come in any
 * order. No callback ever comes from them, so game code must not wait for one before it goes on.
 */
#include "kits/SilentKits.h"

#include <string>

#include "kits/AdsKit.h"
#include "kits/AnalyticsKit.h"
#include "kits/GamesServicesKit.h"
#include "kits/ShareKit.h"
#include "kits/SocialKit.h"

namespace kits {
namespace {

class SilentAds : public AdsKit {
  public:
    bool init() override { return false; }
    void setListener(AdsListener*) override {}
    void removeListener() override {}
    AdsListener* listener() const override { return nullptr; }
    void cache(const std::string&) override {}
    void show(const std::string&) override {}
    void hide(const std::string&) override {}
};

class SilentSocial : public SocialKit {
  public:
    void init() override {}
    void setListener(SocialListener*) override {}
    void removeListener() override {}
    // Always null, even after setListener, so removeListenerIf never finds a match and does
    // nothing.
    SocialListener* listener() const override { return nullptr; }
    void shareDialog(const SocialShare&) override {}
};

class SilentGamesServices : public GamesServicesKit {
  public:
    void init() override {}
    // Stays false after signIn as well, and submitScore brings no onScoreSubmitted, not even a
    // refusal.
    bool isSignedIn() override { return false; }
    void signIn() override {}
    void submitScore(const std::string&, long) override {}
    void showAllLeaderboards() override {}
    void setListener(GamesServicesListener*) override {}
    void removeListener() override {}
    GamesServicesListener* listener() const override { return nullptr; }
};

class SilentAnalytics : public AnalyticsKit {
  public:
    void init() override {}
    void createTracker(const std::string&) override {}
    void enableTracker(const std::string&) override {}
    void dispatchPeriodically(int) override {}
    void startSession() override {}
    void logEvent(const std::string&, const std::string&, const std::string&, int) override {}
    void logScreen(const std::string&) override {}
    void dispatchHits() override {}
};

class SilentShare : public ShareKit {
  public:
    void init() override {}
    void setListener(ShareListener*) override {}
    void removeListener() override {}
    ShareListener* listener() const override { return nullptr; }
    void share(const ShareInfo&) override {}
};

}  // namespace

// The statics are built on the first call and live until the program ends, so references handed
// out by Kits stay valid while it runs. The braces fill Kits::Set by position, so their order must
// follow its members; no entry may be null, because Kits dereferences the fallback unchecked.
const Kits::Set& SilentKits::set() {
    static SilentAds ads;
    static SilentSocial social;
    static SilentGamesServices gamesServices;
    static SilentAnalytics analytics;
    static SilentShare share;
    static const Kits::Set silent{&ads, &social, &gamesServices, &analytics, &share};
    return silent;
}

}  // namespace kits
