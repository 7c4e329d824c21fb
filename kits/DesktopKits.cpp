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

std::string DesktopKits::command(const std::vector<std::string>& words) {
    // The size test comes first, so words[1] and words[2] exist; words[0] is not examined.
    const bool reward = words.size() == 3 && words[1] == "ads" && words[2] == "reward";
    const bool shared = words.size() == 3 && words[1] == "social" && words[2] == "shared";
    if (!reward && !shared) return "kit wants \"ads reward\" or \"social shared\"";
    if (reward && !ads_.grantReward()) return "the ads kit has no listener to reward";
    if (shared && !social_.reportShared()) return "the social kit has no listener to tell";
    return {};
}

}  // namespace kits
