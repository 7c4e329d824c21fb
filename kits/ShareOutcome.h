#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

namespace kits {

// How the stand-ins' share dialogs end, from the switch "desktop.shareResult": "success" (the
// default), "failure" or "cancel"; any other text counts as success.
enum class ShareOutcome { Success, Failure, Cancel };

ShareOutcome shareOutcome(const engine::SettingsStore* store);

}  // namespace kits
