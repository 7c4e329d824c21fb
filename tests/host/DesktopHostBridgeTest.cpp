/*
 * Checks what the desktop bridge answers to the game and what it leaves on disk and in the
 * journal. The fixture wires one bridge to a scratch folder, a settings store on the same folder
 * and a journal, so a test can change a setting or an environment variable, ask again and then
 * read the recorded calls. A restart is played by building a further bridge on the same folder.
 * Both environment switches are cleared before and after each test, because they belong to the
 * whole process.
 */
#include "host/DesktopHostBridge.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/Journal.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/ScratchDir.h"

namespace host {

using namespace engine;

namespace {

class DesktopHostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv(DesktopHostBridge::kConnectionFastEnv);
        unsetenv(DesktopHostBridge::kPushTokenEnv);
    }
    // Runs the same clearing again, so a variable set by one test does not leak into later ones.
    void TearDown() override { SetUp(); }

    // Joins the entries in their written form, so a search finds a secret in whatever field of the
    // line it sits.
    std::string journalText() const {
        std::string all;
        for (const auto& entry : journal.entries()) all += Journal::toJsonLine(entry) + "\n";
        return all;
    }

    // Declared first because the store and the host take its path as they are built; the host also
    // needs the addresses of the store and the journal.
    ScratchDir dir;
    SettingsStore store{dir.path()};
    Journal journal;
    DesktopHostBridge host{dir.path(), &store, &journal};
};

TEST_F(DesktopHostBridgeTest, VersionNameComesFromTheBuild) {
    EXPECT_EQ(host.getCurrentVersionName(), "1.0.0");
}

TEST_F(DesktopHostBridgeTest, DeviceIdIsAUuidCreatedOnceAndKept) {
    const std::string id = host.getDeviceId();
    EXPECT_TRUE(DesktopHostBridge::looksLikeUuid(id)) << id;
    // In the 8-4-4-4-12 text form the version digit follows 8 + 1 + 4 + 1 = 14 characters, so
    // index 14 must hold 4.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(host.getDeviceId(), id);
    DesktopHostBridge nextRun(dir.path(), &store, nullptr);
    EXPECT_EQ(nextRun.getDeviceId(), id);

    struct stat info {};
    ASSERT_EQ(::stat(dir.file(DesktopHostBridge::kDeviceIdFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ScratchDir otherInstall;
    EXPECT_NE(DesktopHostBridge(otherInstall.path(), nullptr, nullptr).getDeviceId(), id);
}

TEST_F(DesktopHostBridgeTest, DamagedDeviceIdFileIsReplaced) {
    std::ofstream(dir.file(DesktopHostBridge::kDeviceIdFile)) << "not-an-id; rm -rf /\n";
    const std::string id = host.getDeviceId();
    EXPECT_TRUE(DesktopHostBridge::looksLikeUuid(id)) << id;
    EXPECT_EQ(DesktopHostBridge(dir.path(), nullptr, nullptr).getDeviceId(), id);
}

TEST_F(DesktopHostBridgeTest, SecretsNeverReachTheJournal) {
    store.setText(DesktopHostBridge::kPushToken, "push-token-secret-9876");
    const std::string id = host.getDeviceId();
    EXPECT_EQ(host.openURL(), "push-token-secret-9876");
    const std::string text = journalText();
    EXPECT_EQ(text.find(id), std::string::npos);
    EXPECT_EQ(text.find("push-token-secret"), std::string::npos);
    EXPECT_EQ(journal.entriesFor("host.getDeviceId").size(), 1u);
    EXPECT_EQ(journal.entriesFor("host.openURL").size(), 1u);
}

TEST_F(DesktopHostBridgeTest, PushTokenIsEmptyByDefault) {
    EXPECT_EQ(host.openURL(), "");
}

TEST_F(DesktopHostBridgeTest, ConnectionQualityFollowsTheSwitchAtRunTime) {
    EXPECT_TRUE(host.isConnectionTypeFast());
    setenv(DesktopHostBridge::kConnectionFastEnv, "0", 1);
    EXPECT_FALSE(host.isConnectionTypeFast());
    store.setBool(DesktopHostBridge::kConnectionFast, true);
    EXPECT_TRUE(host.isConnectionTypeFast()) << "a stored switch wins over the environment";
    store.setBool(DesktopHostBridge::kConnectionFast, false);
    EXPECT_FALSE(host.isConnectionTypeFast());
    store.setText(DesktopHostBridge::kConnectionFast, "yes");
    EXPECT_TRUE(host.isConnectionTypeFast());
    // Five questions were asked above, so index 3 is the fourth, put after the store was set to
    // false; its recorded argument is the answer given.
    const auto asked = journal.entriesFor("host.isConnectionTypeFast");
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_FALSE(std::get<bool>(asked[3].args.at(0)));
}

TEST_F(DesktopHostBridgeTest, AppDirIsOwnerOnlyAndEndsInASeparator) {
    const std::string appDir = host.createAppDir();
    ASSERT_FALSE(appDir.empty());
    EXPECT_EQ(appDir.back(), '/');
    EXPECT_TRUE(std::filesystem::path(appDir).is_absolute());
    struct stat info {};
    ASSERT_EQ(::stat(appDir.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::ofstream(appDir + "snapshot.jpg") << "jpeg";
    EXPECT_TRUE(std::filesystem::exists(appDir + "snapshot.jpg"));
    EXPECT_EQ(host.createAppDir(), appDir);
}

TEST_F(DesktopHostBridgeTest, AppDirThatCannotBeMadeGivesEmptyText) {
    std::ofstream(dir.file("blocker")) << "x";
    // A plain file stands where the data folder should be, so no folder can be created under it,
    // whatever rights the test runs with.
    DesktopHostBridge blocked(dir.file("blocker"), nullptr, nullptr);
    EXPECT_EQ(blocked.createAppDir(), "");
}

TEST_F(DesktopHostBridgeTest, LocalNotificationIsJournalled) {
    host.showLocalNotification("Congratulation! You win 10,000 coins.", 5, 1);
    const auto shown = journal.entriesFor("host.showLocalNotification");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shown[0].args.at(0)), "Congratulation! You win 10,000 coins.");
    EXPECT_EQ(std::get<long long>(shown[0].args.at(1)), 5);
    EXPECT_EQ(std::get<long long>(shown[0].args.at(2)), 1);
}

}  // namespace
}  // namespace host
