#pragma once

#include <string>

namespace kits {

// What the games-services kit tells its one listener, on the main thread. Every callback does nothing
// unless overridden.
class GamesServicesListener {
  public:
    // The connection states reported by onConnectionStatusChanged.
    static constexpr int kSignedIn = 1;
    static constexpr int kSignedOut = 2;
    static constexpr int kSignInFailed = 3;

    virtual ~GamesServicesListener() = default;

    virtual void onConnectionStatusChanged(int /*status*/) {}
    virtual void onScoreSubmitted(const std::string& /*leaderboard*/, long /*score*/, bool /*ok*/) {}
    virtual void onMyScore(const std::string& /*leaderboard*/, int /*period*/, int /*scope*/,
                           long /*score*/) {}
    virtual void onMyScoreError(const std::string& /*leaderboard*/, int /*period*/, int /*scope*/,
                                int /*error*/, const std::string& /*message*/) {}
    virtual void onPlayerCenteredScores(const std::string& /*leaderboard*/, int /*period*/, int /*scope*/,
                                        const std::string& /*scoresJson*/) {}
    virtual void onPlayerCenteredScoresError(const std::string& /*leaderboard*/, int /*period*/,
                                             int /*scope*/, int /*error*/, const std::string& /*message*/) {}
    virtual void onIncrementalAchievementUnlocked(const std::string& /*achievement*/) {}
    virtual void onIncrementalAchievementStep(const std::string& /*achievement*/, double /*step*/) {}
    virtual void onIncrementalAchievementStepError(const std::string& /*achievement*/, double /*step*/,
                                                   int /*error*/, const std::string& /*message*/) {}
    virtual void onAchievementUnlocked(const std::string& /*achievement*/, bool /*newlyUnlocked*/) {}
    virtual void onAchievementUnlockError(const std::string& /*achievement*/, int /*error*/,
                                          const std::string& /*message*/) {}
    virtual void onAchievementsLoaded(int /*key*/, const std::string& /*achievementsJson*/) {}
    virtual void onSetSteps(const std::string& /*achievement*/, double /*steps*/) {}
    virtual void onSetStepsError(const std::string& /*achievement*/, double /*steps*/, int /*error*/,
                                 const std::string& /*message*/) {}
    virtual void onReveal(const std::string& /*achievement*/) {}
    virtual void onRevealError(const std::string& /*achievement*/, int /*error*/,
                               const std::string& /*message*/) {}
    virtual void onGameData(const std::string& /*name*/, const std::string& /*data*/,
                            const std::string& /*error*/) {}
};

}  // namespace kits
