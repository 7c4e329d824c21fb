#pragma once

#include "kits/ShareKit.h"

namespace engine {
class Journal;
class SettingsStore;
}  // namespace engine

namespace kits {

class KitQueue;

// The desktop stand-in: journals what would be shared and, on the next frame, reports success,
// failure or cancellation as the "desktop.shareResult" switch says.
class DesktopShareKit : public ShareKit {
  public:
    DesktopShareKit(KitQueue& queue, engine::Journal* journal, const engine::SettingsStore* store);

    void init() override;
    void setListener(ShareListener* listener) override;
    void removeListener() override;
    ShareListener* listener() const override { return listener_; }
    void share(const ShareInfo& info) override;

  private:
    KitQueue& queue_;
    engine::Journal* journal_;
    const engine::SettingsStore* store_;
    ShareListener* listener_ = nullptr;
};

}  // namespace kits
