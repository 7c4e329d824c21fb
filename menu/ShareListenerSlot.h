#pragma once

namespace kits {
class ShareListener;
}

// The native share kit's one listener slot, as a menu holds it: taking it makes the owner the listener,
// and when the slot goes (with its menu) it clears the kit's listener only while the owner still holds
// it, so a newer menu's registration survives an older menu's end.
class ShareListenerSlot {
  public:
    explicit ShareListenerSlot(kits::ShareListener* owner) : owner_(owner) {}
    ~ShareListenerSlot();
    ShareListenerSlot(const ShareListenerSlot&) = delete;
    ShareListenerSlot& operator=(const ShareListenerSlot&) = delete;

    void take();

  private:
    kits::ShareListener* owner_;
};
