/*
 * Turns the share-result switch into an outcome, reading it anew at each call. The match is exact,
 * so "Cancel" with a capital is logged as unknown and ends as Success.
 */
#include "kits/ShareOutcome.h"

#include "engine/services/Log.h"
#include "kits/DesktopSwitches.h"

namespace kits {

ShareOutcome shareOutcome(const engine::SettingsStore* store) {
    const std::string result = DesktopSwitches(store).text(DesktopSwitches::kShareResult,
                                                           DesktopSwitches::kShareResultEnv, "success");
    if (result == "failure") return ShareOutcome::Failure;
    if (result == "cancel") return ShareOutcome::Cancel;
    if (result != "success")
        engine::log("kits: unknown share result \"%s\"; sharing succeeds", result.c_str());
    return ShareOutcome::Success;
}

}  // namespace kits
