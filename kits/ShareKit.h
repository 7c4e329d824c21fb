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
    virtual void share(const ShareInfo& info) = 0;
};

}  // namespace kits
