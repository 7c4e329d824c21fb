#pragma once

namespace kits {

class SocialListener;
struct SocialShare;

// The social network: the game only opens its share dialog.
class SocialKit {
  public:
    virtual ~SocialKit() = default;

    virtual void init() = 0;
    virtual void setListener(SocialListener* listener) = 0;
    virtual void removeListener() = 0;
    virtual SocialListener* listener() const = 0;
    // Removes the listener only while it is still this one, so a scene that goes never takes away the
    // registration of the scene that came after it.
    void removeListenerIf(const SocialListener* owner) {
        if (owner && listener() == owner) removeListener();
    }
    virtual void shareDialog(const SocialShare& share) = 0;
};

}  // namespace kits
