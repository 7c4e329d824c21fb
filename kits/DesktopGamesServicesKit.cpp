/*
 * Answers sign-in and score calls from a settings switch, journalling each call when there is a
 * journal. Answers for the listener go through the KitQueue, so they arrive in a later deliver()
 * and not inside the call. Until init() or signIn() has run, the player counts as signed out
 * whatever the switch says.
 */
#include "kits/DesktopGamesServicesKit.h"

#include "engine/services/Journal.h"
#include "kits/DesktopSwitches.h"
#include "kits/GamesServicesListener.h"
#include "kits/KitQueue.h"

namespace kits {

DesktopGamesServicesKit::DesktopGamesServicesKit(KitQueue& queue, engine::Journal* journal,
                                                 const engine::SettingsStore* store)
    : queue_(queue), journal_(journal), store_(store) {}

void DesktopGamesServicesKit::init() {
    if (journal_) journal_->record("games.init");
    initialised_ = true;
    reportStatus(signedInBySwitch() ? GamesServicesListener::kSignedIn : GamesServicesListener::kSignedOut);
}

bool DesktopGamesServicesKit::isSignedIn() {
    const bool signedIn = initialised_ && signedInBySwitch();
    if (journal_) journal_->record("games.isSignedIn", {signedIn});
    return signedIn;
}

void DesktopGamesServicesKit::signIn() {
    if (journal_) journal_->record("games.signIn");
    // Set even when the switch refuses the sign-in; isSignedIn() still gives false then, because
    // it asks the switch as well.
    initialised_ = true;
    reportStatus(signedInBySwitch() ? GamesServicesListener::kSignedIn
                                    : GamesServicesListener::kSignInFailed);
}

void DesktopGamesServicesKit::submitScore(const std::string& leaderboard, long score) {
    if (journal_) journal_->record("games.submitScore", {leaderboard, static_cast<long long>(score)});
    // Settled at the call, so a switch changed before delivery does not alter this score's answer.
    const bool accepted = initialised_ && signedInBySwitch();
    queue_.post(0, [this, leaderboard, score, accepted] {
        if (listener_) listener_->onScoreSubmitted(leaderboard, score, accepted);
    });
}

void DesktopGamesServicesKit::showAllLeaderboards() {
    if (journal_) journal_->record("games.showAllLeaderboards");
}

void DesktopGamesServicesKit::setListener(GamesServicesListener* listener) {
    if (journal_) journal_->record("games.setListener");
    listener_ = listener;
}

void DesktopGamesServicesKit::removeListener() {
    if (journal_) journal_->record("games.removeListener");
    listener_ = nullptr;
}

bool DesktopGamesServicesKit::signedInBySwitch() const {
    return DesktopSwitches(store_).flag(DesktopSwitches::kGamesSignedIn, DesktopSwitches::kGamesSignedInEnv,
                                        true);
}

void DesktopGamesServicesKit::reportStatus(int status) {
    // The status is fixed now but the listener is looked up on delivery: one set after init()
    // still hears it, and with none the report is dropped.
    queue_.post(0, [this, status] {
        if (listener_) listener_->onConnectionStatusChanged(status);
    });
}

}  // namespace kits
