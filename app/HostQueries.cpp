/*
 * Sends every text question through one helper that falls back to the caller's value, and logs the
 * id and the token only in masked form while returning them whole.
 */
#include "app/HostQueries.h"

#include "engine/services/HostBridge.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace {

// ASK runs once when the first answer is empty and twice otherwise, so a question has to bear
// repeating.
template <class Ask>
std::string askTwice(Ask ask, const std::string& previous) {
    engine::HostBridge& bridge = engine::Services::host();
    if (ask(bridge).empty()) return previous;
    return ask(bridge);
}

}  // namespace

std::string HostQueries::versionName(const std::string& previous) {
    return askTwice([](engine::HostBridge& bridge) { return bridge.getCurrentVersionName(); }, previous);
}

std::string HostQueries::deviceId(const std::string& previous) {
    std::string id = askTwice([](engine::HostBridge& bridge) { return bridge.getDeviceId(); }, previous);
    engine::logDebug("device id %s", engine::maskSecret(id).c_str());
    return id;
}

std::string HostQueries::pushToken(const std::string& previous) {
    // The token comes from the host call named openURL, which here takes nothing and returns text.
    std::string token = askTwice([](engine::HostBridge& bridge) { return bridge.openURL(); }, previous);
    engine::logDebug("push token %s", engine::maskSecret(token).c_str());
    return token;
}

std::string HostQueries::appDir(const std::string& previous) {
    return askTwice([](engine::HostBridge& bridge) { return bridge.createAppDir(); }, previous);
}

bool HostQueries::isConnectionFast() {
    return engine::Services::host().isConnectionTypeFast();
}
