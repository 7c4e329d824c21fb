// The host's questions: asked twice when answered, the caller's value kept when not, secrets masked.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/HostQueries.h"
#include "app/LocalNotification.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "tests/app/support/RecordingHostBridge.h"

namespace {

// Installs the recording host as the only service before each test. The member is built before the
// constructor body runs, so the pointer handed to install is already valid.
class Host : public ::testing::Test {
  protected:
    Host() {
        engine::Services::Set set;
        set.host = &host;
        engine::Services::install(set);
    }
    // The body runs before the member host is destroyed, so the services stop pointing at it while
    // it still exists.
    ~Host() override { engine::Services::install({}); }

    RecordingHostBridge host;
};

// One question as data: the function to call, and pointers to the recording host's canned answer
// and call counter, so that the same two tests serve every question.
struct TextQuestion {
    const char* name;
    std::function<std::string(const std::string&)> ask;
    std::string RecordingHostBridge::*answer;
    int RecordingHostBridge::*calls;
};

class TextQuestions : public Host, public ::testing::WithParamInterface<TextQuestion> {};

TEST_P(TextQuestions, AnAnswerIsAskedForTwiceAndTaken) {
    // The member access binds tighter than .*, so this reads as host.*(GetParam().answer).
    host.*GetParam().answer = "answer-0042";
    EXPECT_EQ(GetParam().ask("before"), "answer-0042");
    EXPECT_EQ(host.*GetParam().calls, 2);
}

TEST_P(TextQuestions, AnEmptyAnswerKeepsThePreviousValueAfterOneQuestion) {
    host.*GetParam().answer = "";
    EXPECT_EQ(GetParam().ask("before"), "before");
    // The count of one shows that an empty first answer ends the matter without a second question.
    EXPECT_EQ(host.*GetParam().calls, 1);
}

// The last argument names each case after its question; gtest wants these names unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Questions, TextQuestions,
    ::testing::Values(TextQuestion{"Version", HostQueries::versionName, &RecordingHostBridge::version,
                                   &RecordingHostBridge::versionCalls},
                      TextQuestion{"DeviceId", HostQueries::deviceId, &RecordingHostBridge::deviceId,
                                   &RecordingHostBridge::deviceIdCalls},
                      TextQuestion{"PushToken", HostQueries::pushToken, &RecordingHostBridge::pushToken,
                                   &RecordingHostBridge::pushTokenCalls},
                      TextQuestion{"AppDir", HostQueries::appDir, &RecordingHostBridge::appDir,
                                   &RecordingHostBridge::appDirCalls}),
    [](const auto& question) { return std::string(question.param.name); });

// They are trace lines: asked for here, so that the masking shows.
TEST_F(Host, DeviceIdAndPushTokenReachTheLogMaskedToTheirLastFourCharacters) {
    host.deviceId = "3f2b9c1e-aaaa-4bbb-8ccc-0123456789ab";
    host.pushToken = "push-token-secret-7781";
    // The debug setting outlives the test, so the old value is kept and put back once the capture
    // has ended.
    const bool before = engine::debugLogging();
    engine::setDebugLogging(true);
    testing::internal::CaptureStderr();
    HostQueries::deviceId("");
    HostQueries::pushToken("");
    const std::string logged = testing::internal::GetCapturedStderr();
    engine::setDebugLogging(before);
    // The first two checks look for text from ahead of the last four characters, the next two for
    // those last four, 89ab and 7781; without the latter, an empty log would pass.
    EXPECT_EQ(logged.find("3f2b9c1e"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
    EXPECT_NE(logged.find("89ab"), std::string::npos) << logged;
    EXPECT_NE(logged.find("7781"), std::string::npos) << logged;
}

TEST_F(Host, ConnectionQualityIsTheHostsAnswer) {
    // Both values are tried, so a fixed answer could not pass.
    host.connectionFast = false;
    EXPECT_FALSE(HostQueries::isConnectionFast());
    host.connectionFast = true;
    EXPECT_TRUE(HostQueries::isConnectionFast());
}

TEST_F(Host, ANotificationPassesItsTextAndNumbersThrough) {
    LocalNotification::show("Come back!", 5, 1);
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].message, "Come back!");
    EXPECT_EQ(host.notifications[0].first, 5);
    EXPECT_EQ(host.notifications[0].second, 1);
}

TEST_F(Host, WithoutAnInstalledHostQuestionsKeepThePreviousValuesAndNothingIsAsked) {
    // The recording host is filled with answers that differ from the previous values, so any
    // question that still reached it would show.
    host.version = "9.9";
    host.deviceId = "device-9";
    host.pushToken = "token-9";
    host.appDir = "/tmp/snapshots/";
    host.connectionFast = true;
    engine::Services::install({});
    EXPECT_EQ(HostQueries::versionName("1.0"), "1.0");
    EXPECT_EQ(HostQueries::deviceId("id"), "id");
    EXPECT_EQ(HostQueries::pushToken("token"), "token");
    EXPECT_EQ(HostQueries::appDir(""), "");
    // There is no previous value to pass here: without a host the answer is false, although the
    // recording host says true.
    EXPECT_FALSE(HostQueries::isConnectionFast());
    LocalNotification::show("nobody hears this", 5, 1);
    EXPECT_TRUE(host.notifications.empty());
    EXPECT_EQ(host.versionCalls + host.deviceIdCalls + host.pushTokenCalls + host.appDirCalls, 0);
}

}  // namespace
