/*
 * Checks how command line arguments become host options, without starting the host. The tests pass
 * argument lists through one helper, which gives back either the filled options or nothing; in the
 * second case an error text tells what was wrong. Accepted values are compared field by field,
 * while most refused ones sit in a table with a piece of text that their message must contain.
 * Some limits are tried from both sides, such as port 65535 against 65536.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::HostOptions;

namespace {

// Lets a test leave out the error text when it does not look at it; the parser still gets a place
// to write to.
std::optional<HostOptions> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string ignored;
    return HostOptions::parse(args, error ? error : &ignored);
}

}  // namespace

TEST(HostOptions, DefaultsAreAPortraitWindowOnTheLocalServer) {
    const auto options = parse({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->backend, HostOptions::Backend::Window);
    EXPECT_EQ(options->width, 450);
    EXPECT_EQ(options->height, 800);
    EXPECT_EQ(options->serverHost, "127.0.0.1");
    EXPECT_EQ(options->serverPort, 3002);
    // Stays false for the default address, so the flag, not the text, tells whether the user chose
    // a server.
    EXPECT_FALSE(options->serverGiven);
    EXPECT_FALSE(options->seed);
    EXPECT_FALSE(options->commandDriven());
    EXPECT_FALSE(options->verbose);
}

TEST(HostOptions, ReadsEveryOptionInBothSpellings) {
    // Mixes the --name=value and --name value forms in one call. The seed 4294967295 is the
    // largest 32-bit value, and the brackets around ::1 only keep its colons apart from the port,
    // so they are dropped from the host.
    const auto options =
        parse({"--headless", "--control", "--size=300x500", "--server", "[::1]:4000", "--seed", "4294967295",
               "--data", "/tmp/d", "--journal=/tmp/j", "--resources", "/tmp/r", "--exit-after", "0.25",
               "--screenshot", "s.png", "--ready-fd", "7", "--verbose"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->backend, HostOptions::Backend::Offscreen);
    EXPECT_TRUE(options->control);
    EXPECT_EQ(options->width, 300);
    EXPECT_EQ(options->height, 500);
    EXPECT_EQ(options->serverHost, "::1");
    EXPECT_EQ(options->serverPort, 4000);
    EXPECT_TRUE(options->serverGiven);
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->journalFile, "/tmp/j");
    EXPECT_EQ(options->resourcesDir, "/tmp/r");
    // 0.25 has an exact binary form, so comparing for equality holds.
    EXPECT_EQ(options->exitAfter, 0.25);
    EXPECT_EQ(options->screenshotFile, "s.png");
    EXPECT_EQ(options->readyFd, 7);
    EXPECT_TRUE(options->verbose);
}

TEST(HostOptions, AcceptsHostNamesAndAddressesOfEveryForm) {
    // Builds a name of exactly 253 characters from labels of at most 63. Three rounds of 63
    // letters and a dot give 192; a fourth would reach 256, so the rest is 253 - 192 = 61 letters.
    std::string longest;
    while (longest.size() + 64 <= 253) longest += std::string(63, 'a') + ".";
    longest += std::string(253 - longest.size(), 'b');
    const struct {
        std::string server;
        std::string host;
        int port;
    } cases[] = {
        {"localhost:3002", "localhost", 3002},
        {"game-1.example.org:1", "game-1.example.org", 1},
        {"game.example.:65535", "game.example.", 65535},
        {"10.0.0.2:4000", "10.0.0.2", 4000},
        {"[fe80::1]:4000", "fe80::1", 4000},
        {"[::ffff:10.0.0.2]:4000", "::ffff:10.0.0.2", 4000},
        {longest + ":3002", longest, 3002},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parse({"--server", c.server}, &error);
        ASSERT_TRUE(options) << c.server << ": " << error;
        EXPECT_EQ(options->serverHost, c.host);
        EXPECT_EQ(options->serverPort, c.port);
    }
}

TEST(HostOptions, ClockTakesALocalDateAndTimeAndRefusesAnyOther) {
    const auto options = parse({"--clock", "2025-01-01 00:00:05"});
    ASSERT_TRUE(options);
    ASSERT_TRUE(options->clockStart);
    EXPECT_EQ(options->clockStart->year, 2025);
    // Days are counted from zero, so 1 January is day 0.
    EXPECT_EQ(options->clockStart->dayOfYear, 0);
    EXPECT_EQ(options->clockStart->second, 5);
    EXPECT_FALSE(parse({}).value().clockStart);
    std::string error;
    // 2025 is not a leap year, so a date of the right form still fails.
    EXPECT_FALSE(parse({"--clock", "2025-02-29 00:00:00"}, &error));
    EXPECT_NE(error.find("--clock"), std::string::npos);
    EXPECT_NE(std::string(HostOptions::usage()).find("--clock"), std::string::npos);
}

TEST(HostOptions, NoGlMakesTheHeadlessRunLogicOnly) {
    const auto options = parse({"--no-gl", "--headless", "--script", "steps.txt"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->backend, HostOptions::Backend::Logic);
    EXPECT_TRUE(options->commandDriven());
}

TEST(HostOptions, RefusesBadValuesWithAMessageNamingTheOption) {
    // Many values sit just past a limit or break the expected form: a label of 64 letters is one
    // too long, 4294967296 no longer fits 32 bits, and 30x2 begins as a number but does not end as
    // one. A screenshot is refused alone, since it needs --exit-after.
    const struct {
        std::vector<std::string> args;
        const char* mention;
    } cases[] = {
        {{"--server", "localhost:0"}, "port"},
        {{"--server", "localhost:65536"}, "port"},
        {{"--server", "localhost:30x2"}, "port"},
        {{"--server", "localhost"}, "--server"},
        {{"--server", ":3002"}, "--server"},
        {{"--server", "x:1:2"}, "--server"},
        {{"--server", "::1:3002"}, "--server"},
        {{"--server", "[not-v6]:3002"}, "--server"},
        {{"--server", "[::1"}, "--server"},
        {{"--server", "game server:3002"}, "--server"},
        {{"--server", "-game.example:3002"}, "--server"},
        {{"--server", "game..example:3002"}, "--server"},
        {{"--server", std::string(100000, 'a') + ":3002"}, "--server"},
        {{"--server", std::string(64, 'a') + ".example:3002"}, "--server"},
        {{"--server", "localhost:-1"}, "port"},
        {{"--server", "localhost:"}, "port"},
        {{"--screenshot", "s.png"}, "--exit-after"},
        {{"--size", "450"}, "--size"},
        {{"--size", "0x800"}, "--size"},
        {{"--size", "-450x800"}, "--size"},
        {{"--size", "9000x800"}, "--size"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--exit-after", "-1"}, "--exit-after"},
        {{"--exit-after", "inf"}, "--exit-after"},
        {{"--ready-fd", "1"}, "--ready-fd"},
        {{"--ready-fd", "x"}, "--ready-fd"},
        {{"--data"}, "needs a value"},
        {{"--data="}, "--data"},
        {{"--headless=yes"}, "takes no value"},
        {{"--verbose=1"}, "takes no value"},
        {{"--no-gl"}, "--no-gl"},
        {{"--fullscreen"}, "unknown option"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.args.front() << ": " << error;
    }
}
