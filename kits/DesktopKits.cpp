#include "kits/DesktopKits.h"

namespace kits {

DesktopKits::DesktopKits(engine::Journal* journal, const engine::SettingsStore* store)
    : ads_(queue_, journal, store),
      social_(queue_, journal, store),
      gamesServices_(queue_, journal, store),
      analytics_(journal),
      share_(queue_, journal, store) {}

void DesktopKits::install() {
    Kits::install(Kits::Set{&ads_, &social_, &gamesServices_, &analytics_, &share_});
}

}  // namespace kits
