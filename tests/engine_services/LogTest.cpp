#include <gtest/gtest.h>

#include "engine/services/Log.h"

namespace {

// The debug level stays silent in an ordinary run and speaks once asked, with the game's tag; the
// ordinary level speaks either way.
TEST(Log, DebugLinesReachTheLogOnlyWhenAskedFor) {
    const bool before = engine::debugLogging();
    engine::setDebugLogging(false);
    testing::internal::CaptureStderr();
    engine::logDebug("layout tag : %d", 7);
    engine::log("plain %s", "line");
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "pawnloom: plain line\n");

    engine::setDebugLogging(true);
    testing::internal::CaptureStderr();
    engine::logDebug("layout tag : %d", 7);
    const std::string loud = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loud, "pawnloom: layout tag : 7\n");
    engine::setDebugLogging(before);
}

}  // namespace
