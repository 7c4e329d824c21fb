#pragma once

#include "kits/Kits.h"

namespace kits {

// The kits the game reaches when the host has installed none of its own (a test, a platform without a
// kit): they do nothing and answer as a kit that is not there would (no ad starts, nobody is signed in,
// no listener is kept, nothing is shared). So game code calls the kits without asking whether they exist.
class SilentKits {
  public:
    static const Kits::Set& set();
};

}  // namespace kits
