#pragma once

#include "kits/SocialKit.h"

namespace engine {
class Journal;
class SettingsStore;
}  // namespace engine

namespace kits {

class KitQueue;

// The desktop stand-in: journals the share dialog with everything it would post, and on the next frame
// reports the outcome the "desktop.shareResult" switch names.
class DesktopSocialKit : public SocialKit {
  public:
    DesktopSocialKit(KitQueue& queue, engine::Journal* journal, const engine::SettingsStore* store);

    void init() override;
    void setListener(SocialListener* listener) override;
    void removeListener() override;
    SocialListener* listener() const override { return listener_; }
    void shareDialog(const SocialShare& share) override;
    // Reports a post as shared at once, as though the player had just posted. False when no listener is
    // there to hear it.
    bool reportShared();

  private:
    KitQueue& queue_;
    engine::Journal* journal_;
    const engine::SettingsStore* store_;
    SocialListener* listener_ = nullptr;
};

}  // namespace kits
