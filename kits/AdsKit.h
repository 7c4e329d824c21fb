#pragma once

#include <string>

namespace kits {

class AdsListener;

// Banners, interstitials and rewarded videos, each known by its placement name.
class AdsKit {
  public:
    virtual ~AdsKit() = default;

    // False when the kit could not start; the game tries once more.
    virtual bool init() = 0;
    // The kit's one listener (not owned); setting another replaces it.
    virtual void setListener(AdsListener* listener) = 0;
    virtual void removeListener() = 0;
    virtual AdsListener* listener() const = 0;
    // Removes the listener only while it is still this one, so a scene that goes never takes away the
    // registration of the scene that came after it.
    void removeListenerIf(const AdsListener* owner) {
        if (owner && listener() == owner) removeListener();
    }
    virtual void cache(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
    virtual void hide(const std::string& placement) = 0;
};

}  // namespace kits
