/*
 * Checks how a desktop switch is resolved: a value in the settings store comes first, then the
 * environment variable, then the caller's default. The variable belongs to the whole process, so
 * each test sets or unsets it before reading and unsets it at the end.
 */
#include "kits/DesktopSwitches.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/SettingsStore.h"
#include "tests/support/ScratchDir.h"

namespace kits {

using namespace engine;

namespace {

constexpr const char* kKey = "desktop.test.flag";
constexpr const char* kEnv = "PAWNLOOM_TEST_FLAG";

TEST(DesktopSwitches, StoreWinsOverEnvironmentWhichWinsOverDefault) {
    struct Case {
        const char* env;
        int stored;  // -1 = not stored, else the bool stored
        bool fallback;
        bool expected;
    };
    // A word that is neither on nor off, such as "maybe", counts as unset: it yields true with
    // default true and false with default false.
    const Case cases[] = {
        {nullptr, -1, true, true},   {nullptr, -1, false, false}, {"0", -1, true, false},
        {"off", -1, true, false},    {"YES", -1, false, true},    {"maybe", -1, true, true},
        {"maybe", -1, false, false}, {"1", 0, true, false},       {"0", 1, false, true},
        {nullptr, 0, true, false},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        SettingsStore store(dir.path());
        if (c.env) {
            setenv(kEnv, c.env, 1);
        } else {
            unsetenv(kEnv);
        }
        // A stored false must count as set: with "1" in the environment and 0 stored, the result
        // is false.
        if (c.stored >= 0) store.setBool(kKey, c.stored == 1);
        EXPECT_EQ(DesktopSwitches(&store).flag(kKey, kEnv, c.fallback), c.expected)
            << "env " << (c.env ? c.env : "unset") << ", stored " << c.stored << ", default " << c.fallback;
    }
    unsetenv(kEnv);
}

TEST(DesktopSwitches, TextSwitchAndNoStore) {
    ScratchDir dir;
    SettingsStore store(dir.path());
    unsetenv(kEnv);
    EXPECT_EQ(DesktopSwitches(nullptr).text(kKey, kEnv, "success"), "success");
    setenv(kEnv, "cancel", 1);
    EXPECT_EQ(DesktopSwitches(&store).text(kKey, kEnv, "success"), "cancel");
    store.setText(kKey, "failure");
    EXPECT_EQ(DesktopSwitches(&store).text(kKey, kEnv, "success"), "failure");
    // Without a store the lookup starts at the environment, so "failure" is not seen.
    EXPECT_EQ(DesktopSwitches(nullptr).text(kKey, kEnv, "success"), "cancel");
    unsetenv(kEnv);
}

}  // namespace
}  // namespace kits
