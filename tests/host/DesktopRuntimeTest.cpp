// The client configuration the desktop start-up makes from the host's options.

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/DesktopRuntime.h"
#include "tests/support/ScratchDir.h"

namespace {

using host::DesktopRuntime;

class SigningKey : public ::testing::Test {
  protected:
    // The key's variable is cleared before and after, so neither the caller's shell nor an earlier
    // test decides the outcome.
    SigningKey() { unsetenv(DesktopRuntime::kSigningKeyEnv); }
    ~SigningKey() override { unsetenv(DesktopRuntime::kSigningKeyEnv); }

    ScratchDir data;
};

TEST_F(SigningKey, ComesFromTheDataFolderWhenTheEnvironmentHasNone) {
    // The blanks on both sides and the line end must go: the key is expected as bare text.
    data.write(DesktopRuntime::kSigningKeyFile, "  key-from-file \n");
    const Pawnloom::ClientConfig config = DesktopRuntime::clientConfigFor("10.0.0.2", 4100, data.path());
    EXPECT_EQ(config.host, "10.0.0.2");
    EXPECT_EQ(config.port, 4100);
    EXPECT_EQ(config.secretKey, "key-from-file");
    EXPECT_EQ(config.packageId, DesktopRuntime::kPackageId);
}

TEST_F(SigningKey, TheEnvironmentWinsOverTheFile) {
    data.write(DesktopRuntime::kSigningKeyFile, "key-from-file\n");
    // With both sources set to different text, the answer tells which one was read.
    setenv(DesktopRuntime::kSigningKeyEnv, "key-from-env", 1);
    EXPECT_EQ(DesktopRuntime::signingKey(data.path()), "key-from-env");
}

TEST_F(SigningKey, IsEmptyWhenNothingSetsIt) {
    EXPECT_EQ(DesktopRuntime::signingKey(data.path()), "");
}

}  // namespace
