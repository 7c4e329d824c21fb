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
    virtual GamesServicesListener* listener() const = 0;
    // Removes the listener only while it is still this one, so a scene that goes never takes away the
    // registration of the scene that came after it.
    void removeListenerIf(const GamesServicesListener* owner) {
        if (owner && listener() == owner) removeListener();
    }
};

}  // namespace kits
