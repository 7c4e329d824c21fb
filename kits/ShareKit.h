#pragma once

namespace kits {

class ShareListener;
struct ShareInfo;

// The platform's native share sheet.
class ShareKit {
  public:
    virtual ~ShareKit() = default;

    virtual void init() = 0;
    virtual void setListener(ShareListener* listener) = 0;
    virtual void removeListener() = 0;
    virtual ShareListener* listener() const = 0;
    // Removes the listener only while it is still this one, so a scene that goes never takes away the
    // registration of the scene that came after it.
    void removeListenerIf(const ShareListener* owner) {
        if (owner && listener() == owner) removeListener();
    }
    virtual void share(const ShareInfo& info) = 0;
};

}  // namespace kits
