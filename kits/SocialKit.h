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
    virtual void shareDialog(const SocialShare& share) = 0;
};

}  // namespace kits
