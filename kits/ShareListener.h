#pragma once

#include "kits/ShareResponse.h"

namespace kits {

// The native share kit's one listener, called on the main thread.
class ShareListener {
  public:
    virtual ~ShareListener() = default;
    virtual void onShareState(const ShareResponse& /*response*/) {}
};

}  // namespace kits
