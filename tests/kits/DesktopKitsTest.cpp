/*
 * Drives the desktop versions of the ads, social, share, games services and analytics kits and
 * checks what they report. A test calls a kit, passes time with deliver and compares what the
 * listener heard, since answers come on a later frame and not inside the call; the kit command is
 * the exception and answers at once. The calls also leave entries in a journal shared by all kits,
 * which the tests read for arguments and order. Switches in the settings store or the environment
 * choose the outcomes.
 */
#include "kits/DesktopKits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/services/Journal.h"
#include "engine/services/SettingsStore.h"
#include "kits/AdsListener.h"
#include "kits/DesktopSwitches.h"
#include "kits/GamesServicesListener.h"
#include "kits/ShareInfo.h"
#include "kits/ShareListener.h"
#include "kits/SocialListener.h"
#include "kits/SocialShare.h"
#include "tests/support/ScratchDir.h"

namespace kits {
namespace {

constexpr float kFrame = 1.0f / 60;

// One object listens to all four kits and writes into a single list, so the order of events can be
// compared across kits.
struct RecordingListener : AdsListener, SocialListener, GamesServicesListener, ShareListener {
    std::vector<std::string> heard;
    std::function<void(const std::string&)> onEvent;

    void note(const std::string& what) {
        heard.push_back(what);
        // The event is recorded before the hook runs, so it is in the list even when the hook
        // removes the listener.
        if (onEvent) onEvent(what);
    }
    void onAdReceived(const std::string& p) override { note("received " + p); }
    void onAdFailedToReceive(const std::string& p, const std::string&) override { note("failed " + p); }
    void onAdWillPresentScreen(const std::string& p) override { note("present " + p); }
    void onAdWillDismissScreen(const std::string& p) override { note("willDismiss " + p); }
    void onAdDidDismissScreen(const std::string& p) override { note("didDismiss " + p); }
    void reward(const std::string& name, const std::string& currency, double amount) override {
        // The amount is cut to a whole number to keep the text short: 1000.0 reads "1000", where
        // to_string on the double would give "1000.000000".
        note("reward " + name + " " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
    void onSharedSuccess(const std::string&) override { note("sharedSuccess"); }
    void onSharedFailed(const std::string&) override { note("sharedFailed"); }
    void onSharedCancel() override { note("sharedCancel"); }
    void onConnectionStatusChanged(int status) override { note("status " + std::to_string(status)); }
    void onScoreSubmitted(const std::string& board, long score, bool ok) override {
        note("score " + board + " " + std::to_string(score) + (ok ? " ok" : " refused"));
    }
    void onShareState(const ShareResponse& response) override {
        note("shareState " + std::to_string(response.state));
    }
};

class DesktopKitsTest : public ::testing::Test {
  protected:
    // Switches set in the environment the tests are started from would change the outcomes, so
    // they are cleared first.
    void SetUp() override {
        for (const char* env : {DesktopSwitches::kAdsFailFirstInitEnv, DesktopSwitches::kShareResultEnv,
                                DesktopSwitches::kGamesSignedInEnv}) {
            unsetenv(env);
        }
    }
    // Clears the same variables again, so that one set by a test does not reach the next.
    void TearDown() override { SetUp(); }

    // Runs frames for SECONDS of stage time.
    void runFor(double seconds) {
        // Time that is not a whole number of frames is rounded up: 0.02 seconds takes two frames.
        // The small tolerance keeps rounding in the sum from adding a frame when SECONDS is a
        // whole number of them.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) kits.deliver(kFrame);
    }

    // The order of these members matters: the store is opened on the directory's path, and the
    // kits are given pointers to the journal and the store.
    ScratchDir dir;
    engine::SettingsStore store{dir.path()};
    engine::Journal journal;
    DesktopKits kits{&journal, &store};
    RecordingListener listener;
};

TEST_F(DesktopKitsTest, AdsInitSucceedsUnlessTheFirstIsToFail) {
    EXPECT_TRUE(kits.ads().init());

    store.setBool(DesktopSwitches::kAdsFailFirstInit, true);
    // The first set of kits has already had its first init, so a new one is needed to see the
    // switch at work. It writes to the same journal.
    DesktopKits fresh(&journal, &store);
    EXPECT_FALSE(fresh.ads().init());
    EXPECT_TRUE(fresh.ads().init()) << "the retry succeeds";
    const auto inits = journal.entriesFor("ads.init");
    ASSERT_EQ(inits.size(), 3u);
    // Entry 0 is the init of the fixture's kits; entries 1 and 2 are the failed try and the retry.
    // The first argument is the result.
    EXPECT_FALSE(std::get<bool>(inits[1].args.at(0)));
    EXPECT_TRUE(std::get<bool>(inits[2].args.at(0)));
}

TEST_F(DesktopKitsTest, RewardedVideoGrantsItsRewardAfterAShortWhile) {
    ASSERT_TRUE(kits.ads().init());
    kits.ads().setListener(&listener);
    kits.ads().show("ludo-reward");
    EXPECT_TRUE(listener.heard.empty()) << "nothing answers inside the call";
    kits.deliver(kFrame);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"present ludo-reward"}));
    // With the frame above, this stops one frame short of the display time. The two frames that
    // follow step over the end, so the reward is shown to come then and not before.
    runFor(DesktopAdsKit::kDisplaySeconds - 2 * kFrame);
    EXPECT_EQ(listener.heard.size(), 1u) << "no reward before the video has played";
    runFor(2 * kFrame);
    // The reward comes before the two dismissal events, so a game has it by the time it returns to
    // its own screen.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"present ludo-reward", "reward ludo-reward coins 1000",
                                        "willDismiss ludo-reward", "didDismiss ludo-reward"}));
    ASSERT_EQ(journal.entriesFor("ads.show").size(), 1u);
    EXPECT_EQ(std::get<std::string>(journal.entriesFor("ads.show")[0].args.at(0)), "ludo-reward");
}

TEST_F(DesktopKitsTest, TheKitCommandRewardsAndSharesAtOnceAndRefusesWhatItCannotDo) {
    // A command answers with an empty text when it was carried out and with the reason when it was
    // not. These two are well formed but have nobody to tell.
    EXPECT_EQ(kits.command({"kit", "ads", "reward"}), "the ads kit has no listener to reward");
    EXPECT_EQ(kits.command({"kit", "social", "shared"}), "the social kit has no listener to tell");
    // One command lacks its action and the other names an unknown one. The wording is left open;
    // there just has to be a reason.
    EXPECT_FALSE(kits.command({"kit", "ads"}).empty());
    EXPECT_FALSE(kits.command({"kit", "social", "posted"}).empty());
    ASSERT_TRUE(kits.ads().init());
    kits.ads().setListener(&listener);
    kits.social().setListener(&listener);
    kits.ads().show("ludo-reward");
    EXPECT_EQ(kits.command({"kit", "ads", "reward"}), "");
    EXPECT_EQ(kits.command({"kit", "social", "shared"}), "");
    // No frame has run since show, so "present" has not been heard. What is in the list came from
    // the commands alone, inside the calls.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"reward ludo-reward coins 1000", "sharedSuccess"}));
}

TEST_F(DesktopKitsTest, TwoVideosInARowGrantTwoRewards) {
    ASSERT_TRUE(kits.ads().init());
    kits.ads().setListener(&listener);
    kits.ads().show("ludo-reward");
    // The extra tenth of a second lets the first video finish before the second is shown.
    runFor(DesktopAdsKit::kDisplaySeconds + 0.1);
    kits.ads().show("ludo-reward");
    runFor(DesktopAdsKit::kDisplaySeconds + 0.1);
    int rewards = 0;
    // The comparison is true for texts that begin with "reward " and adds 1 for them, 0 for the
    // others.
    for (const auto& what : listener.heard) rewards += what.rfind("reward ", 0) == 0;
    EXPECT_EQ(rewards, 2);
}

TEST_F(DesktopKitsTest, RemovedListenerHearsNothingMoreEvenFromInsideACallback) {
    ASSERT_TRUE(kits.ads().init());
    kits.ads().setListener(&listener);
    // The listener takes itself away in the middle of the closing events. The didDismiss that
    // would come next must not reach it any more.
    listener.onEvent = [&](const std::string& what) {
        if (what.rfind("willDismiss", 0) == 0) kits.ads().removeListener();
    };
    kits.ads().show("ludo-computer-interstitial");
    runFor(DesktopAdsKit::kDisplaySeconds + 0.1);
    // An interstitial is shown and closed like a rewarded video but grants no reward.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"present ludo-computer-interstitial",
                                                        "willDismiss ludo-computer-interstitial"}));

    kits.ads().setListener(&listener);
    kits.ads().show("ludo-reward");
    // This time the listener goes between the call and the first frame, so an answer still on its
    // way is lost too.
    kits.ads().removeListener();
    listener.heard.clear();
    runFor(DesktopAdsKit::kDisplaySeconds + 0.1);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(DesktopKitsTest, NewListenerReplacesTheOld) {
    ASSERT_TRUE(kits.ads().init());
    RecordingListener other;
    kits.ads().setListener(&listener);
    kits.ads().cache("ludo_menu_screen_banner");
    // The change comes while the answer to cache is pending. The answer goes to whoever is
    // registered when it is delivered, not to the one registered at the time of the call.
    kits.ads().setListener(&other);
    kits.deliver(kFrame);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(other.heard, (std::vector<std::string>{"received ludo_menu_screen_banner"}));
}

// A scene that goes after the next one registered must not take the newcomer's registration away.
TEST_F(DesktopKitsTest, RemovingAnOldListenerLeavesTheNewOneInPlace) {
    RecordingListener leaving;
    kits.ads().setListener(&leaving);
    kits.gamesServices().setListener(&leaving);
    kits.ads().setListener(&listener);
    kits.gamesServices().setListener(&listener);

    // The listener passed in is compared with the registered one, and nothing happens when they
    // differ. A scene can therefore call this on leaving without knowing whether another has taken
    // its place.
    kits.ads().removeListenerIf(&leaving);
    kits.gamesServices().removeListenerIf(&leaving);
    EXPECT_EQ(kits.ads().listener(), &listener);
    EXPECT_EQ(kits.gamesServices().listener(), &listener);

    // The same call does remove the listener that is registered, which leaves null.
    kits.ads().removeListenerIf(&listener);
    kits.gamesServices().removeListenerIf(&listener);
    EXPECT_EQ(kits.ads().listener(), nullptr);
    EXPECT_EQ(kits.gamesServices().listener(), nullptr);
}

TEST_F(DesktopKitsTest, BannersShowAndHideWithoutCoveringTheScreen) {
    ASSERT_TRUE(kits.ads().init());
    kits.ads().setListener(&listener);
    kits.ads().show("ludo_menu_screen_banner");
    kits.ads().show("pawnloom_quit_banner");
    kits.ads().hide("ludo_menu_screen_banner");
    // Banners leave the game visible, so two seconds pass without the present and dismiss events
    // of a full-screen ad.
    runFor(2.0);
    EXPECT_EQ(kits.ads().visibleBanners(), (std::set<std::string>{"pawnloom_quit_banner"}));
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(journal.entriesFor("ads.hide").size(), 1u);
}

TEST_F(DesktopKitsTest, AdsBeforeInitFail) {
    kits.ads().setListener(&listener);
    kits.ads().show("ludo-reward");
    runFor(2.0);
    // Without init the ad is neither presented nor rewarded; the listener is told of the failure,
    // so a game waiting for an answer gets one.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed ludo-reward"}));
}

// One outcome as both sharing kits report it: the social kit through a callback of its own, the
// share kit as a state number. A null setting leaves the switch unset.
struct ShareCase {
    const char* setting;
    const char* social;
    int state;
};

// The row without a setting has to stay first. The store keeps what a row writes and nothing
// clears it, so further down the default would no longer be tested.
const ShareCase kShareCases[] = {
    {nullptr, "sharedSuccess", ShareResponse::kSuccess},
    {"success", "sharedSuccess", ShareResponse::kSuccess},
    {"failure", "sharedFailed", ShareResponse::kFailure},
    {"cancel", "sharedCancel", ShareResponse::kCancelled},
};

TEST_F(DesktopKitsTest, SocialShareDialogReportsTheChosenOutcomeOnTheNextFrame) {
    kits.social().init();
    kits.social().setListener(&listener);
    for (const ShareCase& c : kShareCases) {
        if (c.setting) store.setText(DesktopSwitches::kShareResult, c.setting);
        listener.heard.clear();
        // The quotes and the line break in the message are there for the journal check below,
        // which expects them escaped.
        kits.social().shareDialog(SocialShare{1, "https://example.org/app", "i win 80000$ chips today!!!",
                                              "Hello Friends, \"join\"\nme",
                                              "https://example.org/share.png"});
        EXPECT_TRUE(listener.heard.empty());
        kits.deliver(kFrame);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{c.social}))
            << (c.setting ? c.setting : "default");
    }
    const auto dialogs = journal.entriesFor("social.shareDialog");
    ASSERT_EQ(dialogs.size(), std::size(kShareCases));
    // The first seven characters of the line are left out, so the comparison starts at the "what"
    // key.
    EXPECT_EQ(
        engine::Journal::toJsonLine(dialogs[0]).substr(7),
        R"("what":"social.shareDialog","args":[1,"https://example.org/app","i win 80000$ chips today!!!",)"
        R"("Hello Friends, \"join\"\nme","https://example.org/share.png"]})");
}

TEST_F(DesktopKitsTest, ShareOutcomeCanComeFromTheEnvironment) {
    // No share result is stored in this test, so the outcome can come from the variable alone.
    // TearDown removes it again.
    setenv(DesktopSwitches::kShareResultEnv, "cancel", 1);
    kits.share().setListener(&listener);
    kits.share().share(
        ShareInfo{"Ludo - Multiplayer Game ", "Ludo", "/tmp/app/snapshot.jpg", "PlayStore Link x", true, 3});
    kits.deliver(kFrame);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"shareState 5"}));
}

TEST_F(DesktopKitsTest, NativeShareReportsTheChosenStateAndJournalsTheContents) {
    kits.share().init();
    kits.share().setListener(&listener);
    for (const ShareCase& c : kShareCases) {
        if (c.setting) store.setText(DesktopSwitches::kShareResult, c.setting);
        listener.heard.clear();
        // The journal keeps the contents in the order of these fields, which is what the indexes
        // below rely on: 0 is the text, 3 the store links, 4 the flag and 5 the number.
        kits.share().share(ShareInfo{"Let's Play Pawnloom! Join private room using code : 1234",
                                     "Ludo Tamberlit", "", "PlayStore Link a & AppStore Link b", true, 3});
        kits.deliver(kFrame);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"shareState " + std::to_string(c.state)}));
    }
    const auto shares = journal.entriesFor("share.share");
    ASSERT_EQ(shares.size(), std::size(kShareCases));
    EXPECT_EQ(std::get<std::string>(shares[0].args.at(0)),
              "Let's Play Pawnloom! Join private room using code : 1234");
    EXPECT_EQ(std::get<std::string>(shares[0].args.at(3)), "PlayStore Link a & AppStore Link b");
    EXPECT_TRUE(std::get<bool>(shares[0].args.at(4)));
    // Whole numbers are held in the journal as long long, and get with another integer type would
    // throw.
    EXPECT_EQ(std::get<long long>(shares[0].args.at(5)), 3);
}

TEST_F(DesktopKitsTest, GamesServicesSignedInAfterInitAndScoresAccepted) {
    kits.gamesServices().setListener(&listener);
    // Nobody is signed in before init, even though the switch is not set to false.
    EXPECT_FALSE(kits.gamesServices().isSignedIn());
    kits.gamesServices().init();
    EXPECT_TRUE(kits.gamesServices().isSignedIn());
    kits.gamesServices().submitScore("Ludo Leaderboard VS System Player", 100);
    kits.gamesServices().showAllLeaderboards();
    kits.deliver(kFrame);
    // Both answers arrive on the one frame, in the order of the calls. Showing the leaderboards
    // reports nothing to the listener and is seen in the journal only.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"status 1", "score Ludo Leaderboard VS System Player 100 ok"}));
    const auto scores = journal.entriesFor("games.submitScore");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(std::get<std::string>(scores[0].args.at(0)), "Ludo Leaderboard VS System Player");
    EXPECT_EQ(std::get<long long>(scores[0].args.at(1)), 100);
    EXPECT_EQ(journal.entriesFor("games.showAllLeaderboards").size(), 1u);
}

TEST_F(DesktopKitsTest, GamesServicesSignedOutBySwitch) {
    store.setBool(DesktopSwitches::kGamesSignedIn, false);
    kits.gamesServices().setListener(&listener);
    kits.gamesServices().init();
    EXPECT_FALSE(kits.gamesServices().isSignedIn());
    // Asking to sign in does not override the switch. The listener hears statuses 2 and 3 instead
    // of 1, and the score is still answered, but as refused.
    kits.gamesServices().signIn();
    kits.gamesServices().submitScore("Ludo_Leaderboard", 27000);
    kits.deliver(kFrame);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"status 2", "status 3", "score Ludo_Leaderboard 27000 refused"}));
    EXPECT_FALSE(kits.gamesServices().isSignedIn());

    // The change takes effect without another init, so the answer follows the store and is not
    // fixed at the start.
    store.setBool(DesktopSwitches::kGamesSignedIn, true);
    EXPECT_TRUE(kits.gamesServices().isSignedIn()) << "the switch counts at run time";
}

TEST_F(DesktopKitsTest, AnalyticsCallsAreJournalledInOrder) {
    auto& analytics = kits.analytics();
    analytics.init();
    analytics.logEvent("PLAY WITH COMPUTER", "Click", "", 1);
    analytics.logScreen("COMPUTER");
    analytics.dispatchHits();
    ASSERT_EQ(journal.entries().size(), 4u);
    // Entry 0 is the init. The empty label stays in the arguments as an empty text, so the value
    // after it keeps its place.
    EXPECT_EQ(engine::Journal::toJsonLine(journal.entries()[1]).substr(7),
              R"("what":"analytics.logEvent","args":["PLAY WITH COMPUTER","Click","",1]})");
    EXPECT_EQ(journal.entries()[2].what, "analytics.logScreen");
    EXPECT_EQ(journal.entries()[3].what, "analytics.dispatchHits");
}

TEST_F(DesktopKitsTest, InstalledKitsAreWhatTheGameReaches) {
    kits.install();
    ASSERT_TRUE(Kits::installed());
    // The casts give the address of the base part, which is what the static accessors return.
    EXPECT_EQ(&Kits::ads(), static_cast<AdsKit*>(&kits.ads()));
    EXPECT_EQ(&Kits::share(), static_cast<ShareKit*>(&kits.share()));
    // The registration is static and would outlive the fixture's kits, so it is emptied before
    // they are destroyed.
    Kits::install({});
    EXPECT_FALSE(Kits::installed());
}

}  // namespace
}  // namespace kits
