#pragma once

#include "kits/GamesServicesKit.h"

namespace engine {
class Journal;
class SettingsStore;
}  // namespace engine

namespace kits {

class KitQueue;

// The desktop stand-in: journals every call. The player counts as signed in once the kit is
// initialised, unless the switch "desktop.games.signedIn" is false; then a sign-in fails. Scores are
// accepted (reported on the next frame) only while signed in.
class DesktopGamesServicesKit : public GamesServicesKit {
  public:
    DesktopGamesServicesKit(KitQueue& queue, engine::Journal* journal, const engine::SettingsStore* store);

    void init() override;
    bool isSignedIn() override;
    void signIn() override;
    void submitScore(const std::string& leaderboard, long score) override;
    void showAllLeaderboards() override;
    void setListener(GamesServicesListener* listener) override;
    void removeListener() override;
    GamesServicesListener* listener() const override { return listener_; }

  private:
    bool signedInBySwitch() const;
    void reportStatus(int status);

    KitQueue& queue_;
    engine::Journal* journal_;
    const engine::SettingsStore* store_;
    GamesServicesListener* listener_ = nullptr;
    bool initialised_ = false;
};

}  // namespace kits
