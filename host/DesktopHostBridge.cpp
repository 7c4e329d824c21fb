/*
 * Answers the engine's host calls from a data folder, the desktop switches and the build's version
 * name. An override first leaves a journal entry, except the connection query, which reads its
 * switch first so that the entry can carry the answer. The device id takes the longest path:
 * memory, then its file, then a newly generated one that is saved for later runs. The store and
 * the journal are borrowed pointers and must outlive the bridge.
 */
#include "host/DesktopHostBridge.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/OwnerOnlyFile.h"
#include "engine/services/Journal.h"
#include "engine/services/Log.h"
#include "kits/DesktopSwitches.h"

#ifndef PAWNLOOM_VERSION_NAME
#define PAWNLOOM_VERSION_NAME "0.0.0"
#endif

namespace host {

using namespace engine;

DesktopHostBridge::DesktopHostBridge(std::string dataDir, const SettingsStore* store, Journal* journal)
    : dataDir_(std::move(dataDir)), store_(store), journal_(journal) {}

std::string DesktopHostBridge::getCurrentVersionName() {
    record("host.getCurrentVersionName");
    return PAWNLOOM_VERSION_NAME;
}

std::string DesktopHostBridge::getDeviceId() {
    record("host.getDeviceId");
    // Loaded at the first call and then kept in memory, so the answer stays the same for this run
    // even when the file could not be written.
    if (deviceId_.empty()) deviceId_ = loadOrCreateDeviceId();
    return deviceId_;
}

std::string DesktopHostBridge::openURL() {
    record("host.openURL");
    return kits::DesktopSwitches(store_).text(kPushToken, kPushTokenEnv, "");
}

bool DesktopHostBridge::isConnectionTypeFast() {
    const bool fast = kits::DesktopSwitches(store_).flag(kConnectionFast, kConnectionFastEnv, true);
    if (journal_) journal_->record("host.isConnectionTypeFast", {fast});
    return fast;
}

std::string DesktopHostBridge::createAppDir() {
    record("host.createAppDir");
    const std::filesystem::path dir =
        std::filesystem::absolute(std::filesystem::path(dataDir_) / kAppDirName);
    std::error_code error;
    // A folder that already exists is no error here, and the chmod below sets its mode again on
    // each call.
    std::filesystem::create_directories(dir, error);
    // Snapshots are the player's own; nobody else on the machine reads them.
    if (error || ::chmod(dir.c_str(), 0700) != 0) {
        log("host: cannot make the snapshot folder %s", dir.c_str());
        return "";
    }
    // Absolute and ending in a slash, so a file name can be appended directly.
    return dir.string() + "/";
}

void DesktopHostBridge::showLocalNotification(const std::string& message, int first, int second) {
    if (journal_)
        journal_->record("host.showLocalNotification",
                         {message, static_cast<long long>(first), static_cast<long long>(second)});
    logDebug("host: local notification \"%s\" (%d, %d)", message.c_str(), first, second);
}

std::string DesktopHostBridge::loadOrCreateDeviceId() {
    const std::string path = (std::filesystem::path(dataDir_) / kDeviceIdFile).string();
    std::string stored;
    if (std::ifstream in(path); in) std::getline(in, stored);
    // getline has dropped the newline that the save adds. A missing or empty file leaves the text
    // empty and goes on to a new id without the log line below.
    if (looksLikeUuid(stored)) return stored;
    if (!stored.empty()) log("host: %s does not hold a device id; making a new one", path.c_str());

    std::error_code error;
    std::filesystem::create_directories(dataDir_, error);
    const std::string id = newUuid();
    // Written beside and renamed into place, so a crash or a full disk never leaves half an id behind.
    if (!OwnerOnlyFile::replace(path, id + "\n")) {
        log("host: cannot keep the device id in %s; it lasts for this run only", path.c_str());
    }
    logDebug("host: new device id %s", maskSecret(id).c_str());
    return id;
}

bool DesktopHostBridge::looksLikeUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Only the shape counts: hex digits of either case around the four dashes, with the
        // version digit left unchecked.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// A version 4 UUID from the system's entropy: the game's seeded generator would give every
// installation started with the same --seed the same id.
std::string DesktopHostBridge::newUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device() & 0xff);
    // The high half of this byte becomes the version digit, and the top two bits of byte 8 the
    // variant: 0xab turns into 0x4b here, 0xff into 0xbf below.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    // Room for 32 hex digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

void DesktopHostBridge::record(const std::string& what) {
    if (journal_) journal_->record(what);
}

}  // namespace host
