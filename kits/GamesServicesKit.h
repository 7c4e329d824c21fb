#pragma once

#include <string>

namespace kits {

class GamesServicesListener;

// Sign-in and leaderboards.
class GamesServicesKit {
  public:
    virtual ~GamesServicesKit() = default;

    virtual void init() = 0;
    virtual bool isSignedIn() = 0;
    virtual void signIn() = 0;
    virtual void submitScore(const std::string& leaderboard, long score) = 0;
    virtual void showAllLeaderboards() = 0;
    virtual void setListener(GamesServicesListener* listener) = 0;
    virtual void removeListener() = 0;
};

}  // namespace kits
