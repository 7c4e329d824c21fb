// The desktop host's device id when the disk fills up: nothing half-written is left or taken up later, and
// the file is the player's alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "host/DesktopHostBridge.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(FullDisk, DeviceIdLastsTheRunAndLeavesNoPartialFile) {
    ScratchDir dir;
    const std::string file = dir.file(DesktopHostBridge::kDeviceIdFile);
    std::string id;
    {
        FullDisk full;
        id = DesktopHostBridge(dir.path(), nullptr, nullptr).getDeviceId();
    }
    EXPECT_TRUE(DesktopHostBridge::looksLikeUuid(id)) << id;
    EXPECT_FALSE(std::filesystem::exists(file + ".partial"));
    EXPECT_FALSE(std::filesystem::exists(file));

    const std::string next = DesktopHostBridge(dir.path(), nullptr, nullptr).getDeviceId();
    EXPECT_TRUE(DesktopHostBridge::looksLikeUuid(next)) << next;
    EXPECT_EQ(DesktopHostBridge(dir.path(), nullptr, nullptr).getDeviceId(), next)
        << "kept once there is room";
    EXPECT_EQ(modeOf(file), 0600u);
}

}  // namespace
}  // namespace host
