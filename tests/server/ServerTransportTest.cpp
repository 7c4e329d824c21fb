#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cjson/cJSON.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "RequestJson.h"
#include "net/JsonPayload.h"
#include "net/LoginSignature.h"
#include "net/RequestFrame.h"
#include "server/ServerLoop.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StandInServer.h"

namespace Pawnloom::Testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::vector<std::string> logLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int linesWith(const std::string& path, const std::string& part) {
    int count = 0;
    for (const std::string& line : logLines(path)) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// Waits (in real time, polling the file the server writes) until a line holding PART is in the log.
bool waitForLine(const std::string& path, const std::string& part, std::chrono::milliseconds limit = 3s) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (linesWith(path, part) > 0) return true;
        std::this_thread::sleep_for(10ms);
    }
    return linesWith(path, part) > 0;
}

// The system's own UTF-8 decoder, stricter than cJSON (which takes any byte in a string).
bool isValidUtf8(const std::string& text) {
    iconv_t decoder = iconv_open("UTF-32LE", "UTF-8");
    if (decoder == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = text;
    std::vector<char> out(text.size() * 4 + 4);
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const bool ok = iconv(decoder, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1);
    iconv_close(decoder);
    return ok && fromLeft == 0;
}

// A chat outside any room: refused with a result-only reply of 16 bytes.
std::string chats(const RawClient& client, int count) {
    std::string frames;
    for (int i = 0; i < count; ++i) frames += client.frame(3, R"({"chat":"hello"})");
    return frames;
}

// The processor time a child process has used so far.
std::chrono::milliseconds processorTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    // After the name: state is field 3, user and system time fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) ticks += std::stoll(field);
    }
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

TEST(ServerOutputCap, AClientThatNeverReadsIsNoLongerReadAndIsClosedAfterTheRecoveryTime) {
    ScratchDir folder;
    const std::string log = folder.file("server.jsonl");
    StandInServerProcess server(
        {"--db", ":memory:", "--pace-ms", "100", "--recovery-s", "2", "--output-cap-kb", "1", "--log", log});
    ASSERT_GT(server.port(), 0);
    RawClient flooder(server.port());
    ASSERT_GT(flooder.logIn("Ann"), 0);
    ASSERT_TRUE(flooder.send(chats(flooder, 2000)));

    ASSERT_TRUE(waitForLine(log, "reading paused"));
    std::this_thread::sleep_for(300ms);
    // About the cap's worth of answers (64 of 16 bytes) and what one read held were taken, not all 2000.
    EXPECT_LT(linesWith(log, R"("dir":"in")"), 400);
    // Paused, the connection does not wake the loop: its requests wait in the socket.
    const auto busyBefore = processorTime(server.pid());
    const auto pausedAt = Clock::now();
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(processorTime(server.pid()) - busyBefore, 150ms);
    EXPECT_TRUE(waitForLine(log, "closed: its answers stayed over the cap for 2 s", 4s));
    EXPECT_GE(Clock::now() - pausedAt, 600ms) << "closed only once the recovery time had passed";
    EXPECT_EQ(linesWith(log, "reading paused"), 1) << "logged once for the episode";

    RawClient other(server.port());
    EXPECT_GT(other.logIn("Bob"), 0);
}

TEST(ServerOutputCap, APausedConnectionLosesNoRequestAndIsReadAgainOnceItsAnswersWentOut) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.paceMs = 1;
    options.recoverySeconds = 5;
    options.outputCapBytes = 1024;
    options.logPath = folder.file("server.jsonl");
    StandInServer server(options);
    RawClient client(server.port());
    ASSERT_GT(client.logIn("Ann"), 0);
    constexpr int kRequests = 400;
    ASSERT_TRUE(client.send(chats(client, kRequests)));
    int answers = 0;
    while (answers < kRequests && client.expect('1', 3, 3s)) ++answers;
    EXPECT_EQ(answers, kRequests);
    EXPECT_GE(linesWith(options.logPath, "reading paused"), 1);
    EXPECT_EQ(linesWith(options.logPath, "reading resumed"), linesWith(options.logPath, "reading paused"));
}

TEST(ServerOutputCap, TheOptionTakesKibibytes) {
    std::string error;
    bool help = false;
    const char* argv[] = {"server", "--output-cap-kb", "64", "--idle-s", "0.5", "--frame-s", "2"};
    const auto options = standin::ServerOptions::parse(7, argv, error, help);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->outputCapBytes, 64u * 1024);
    EXPECT_DOUBLE_EQ(options->idleSeconds, 0.5);
    EXPECT_DOUBLE_EQ(options->frameSeconds, 2);
    EXPECT_EQ(standin::ServerOptions{}.outputCapBytes, 1024u * 1024);
    for (const char* bad : {"0", "-1", "x"}) {
        const char* wrong[] = {"server", "--output-cap-kb", bad};
        EXPECT_FALSE(standin::ServerOptions::parse(3, wrong, error, help)) << bad;
    }
    const char* zero[] = {"server", "--idle-s", "0"};
    EXPECT_FALSE(standin::ServerOptions::parse(3, zero, error, help));
}

TEST(ServerDescriptorLimit, AtTheLimitTheServerWaitsForAFreeDescriptorInsteadOfSpinning) {
    ScratchDir folder;
    const std::string log = folder.file("server.jsonl");
    StandInServerProcess server({"--db", ":memory:", "--pace-ms", "0", "--log", log});
    ASSERT_GT(server.port(), 0);
    {
        // One answer before the limit: under UBSan the server's first call through its outbox has the
        // sanitizer check the object's type, which needs a descriptor of its own (a pipe) to read memory.
        RawClient early(server.port());
        ASSERT_GT(early.logIn("Bea"), 0);
    }
    ASSERT_TRUE(server.limitDescriptors(24));
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 40; ++i) idle.push_back(std::make_unique<RawClient>(server.port()));
    ASSERT_TRUE(waitForLine(log, "accept paused"));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(linesWith(log, "accept"), 1) << "one line for the episode, not one per wake-up";

    // Descriptors free: those waiting are taken, and a new player is served.
    idle.clear();
    const auto freedAt = Clock::now();
    RawClient player(server.port());
    EXPECT_GT(player.logIn("Ann"), 0);
    EXPECT_LT(Clock::now() - freedAt, 800ms) << "taken when ours closed, not at the next retry";
    EXPECT_TRUE(waitForLine(log, "accepting again"));
}

struct TimeoutCase {
    const char* name;
    bool logIn;
    std::function<void(RawClient&)> act;
    const char* logged;  // empty: the connection stays open
};

TEST(ServerTimeouts, ConnectionsWithoutALoginOrHoldingPartOfAFrameAreClosedOnTime) {
    const std::vector<TimeoutCase> cases{
        {"never logs in", false, [](RawClient&) {}, "closed: no login within 0.3 s"},
        {"half a login", false, [](RawClient& c) { c.send("0000{\"userName\":\"Sl"); },
         "closed: no login within 0.3 s"},
        {"half a request", true, [](RawClient& c) { c.send(c.frame(6, createRoomJson()).substr(0, 30)); },
         "closed: part of a frame held for 0.3 s"},
        {"a frame one byte at a time", true,
         [](RawClient& c) {
             const std::string frame = c.frame(6, createRoomJson());
             for (std::size_t i = 0; i < 40 && c.send(frame.substr(i, 1)); ++i)
                 std::this_thread::sleep_for(50ms);
         },
         "closed: part of a frame held for 0.3 s"},
        {"logged in and quiet", true, [](RawClient&) {}, ""},
    };
    for (const TimeoutCase& check : cases) {
        SCOPED_TRACE(check.name);
        ScratchDir folder;
        auto options = StandInServer::testOptions();
        options.idleSeconds = 0.3;
        options.frameSeconds = 0.3;
        options.logPath = folder.file("server.jsonl");
        StandInServer server(options);
        RawClient client(server.port());
        // From the connect, or after the login (which a busy machine may answer late) from the frame's start.
        auto connectedAt = Clock::now();
        if (check.logIn) {
            ASSERT_GT(client.logIn("Ann"), 0);
            connectedAt = Clock::now();
        }
        check.act(client);
        if (*check.logged == '\0') {
            EXPECT_FALSE(client.waitForClose(800ms));
            client.request(6, createRoomJson());
            EXPECT_TRUE(client.expect('2', 1));
            continue;
        }
        EXPECT_TRUE(client.waitForClose(3s));
        // On time, counted from the first byte of the frame, not the last.
        EXPECT_GE(Clock::now() - connectedAt, 280ms);
        EXPECT_LT(Clock::now() - connectedAt, 1500ms);
        EXPECT_EQ(linesWith(options.logPath, check.logged), 1);
    }
}

TEST(ServerTimeouts, TheLoopTakesTheClockItIsGiven) {
    auto options = StandInServer::testOptions();
    standin::ServerLoop loop(options);
    Clock::time_point virtualNow = Clock::now();
    loop.setClock([&virtualNow] { return virtualNow; });
    RawClient client(loop.port());
    ASSERT_TRUE(client.connected());
    // Accepted now (the turns wait for the connection, which a busy machine may be slow to hand over); ten
    // idle seconds pass on the loop's clock in far less real time.
    const auto acceptBy = Clock::now() + 10s;
    while (loop.connectionCount() == 0 && Clock::now() < acceptBy) ASSERT_TRUE(loop.runOnce(10ms));
    ASSERT_EQ(loop.connectionCount(), 1u);
    const auto started = Clock::now();
    virtualNow += 9s;
    ASSERT_TRUE(loop.runOnce(0ms));
    EXPECT_FALSE(client.waitForClose(50ms));
    EXPECT_EQ(loop.connectionCount(), 1u);
    virtualNow += 2s;
    ASSERT_TRUE(loop.runOnce(0ms));
    EXPECT_EQ(loop.connectionCount(), 0u);
    EXPECT_TRUE(client.waitForClose(3s));
    EXPECT_LT(Clock::now() - started, 9s);
}

TEST(ServerLoopTurns, OneTurnServesWhatIsReadyAndWaitsAtMostItsTimeout) {
    standin::ServerLoop loop(StandInServer::testOptions());
    const auto before = Clock::now();
    EXPECT_TRUE(loop.runOnce(30ms));
    const auto waited = Clock::now() - before;
    EXPECT_GE(waited, 25ms);
    EXPECT_LT(waited, 1s);

    // A login answered with turns of the loop on this very thread.
    RawClient client(loop.port());
    client.send(R"(0000{"userName":"Ann","playertimestamp":"1","playersignature":")" +
                buildSignature("1", "Ann", "") + R"("})");
    std::optional<RawMessage> reply;
    const auto replyBy = Clock::now() + 10s;  // a busy machine may hand the connection over late
    while (!reply && Clock::now() < replyBy) {
        loop.runOnce(10ms);
        reply = client.next(5ms);
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, 0);
    EXPECT_EQ(reply->result, 0);
    loop.stop();
    EXPECT_FALSE(loop.runOnce(0ms));
}

TEST(ServerConnectionFailures, AConnectionTheLoopCannotWatchIsClosedAndTheOthersAreServed) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.faults.refuseWatchOf = 1;
    options.logPath = folder.file("server.jsonl");
    StandInServer server(options);
    RawClient refused(server.port());
    EXPECT_TRUE(refused.waitForClose());
    RawClient served(server.port());
    EXPECT_GT(served.logIn("Ann"), 0);
    EXPECT_EQ(linesWith(options.logPath, "closed: cannot watch the connection"), 1);
}

TEST(ServerLogText, EveryLineIsValidJsonWhateverBytesAClientSends) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.logPath = folder.file("server.jsonl");
    // A stray byte, a lead without its continuation, an overlong slash, a surrogate, a cut-off character,
    // control characters and a quote; the real two-byte and three-byte characters stay.
    const std::string rawBytes =
        "Ra\xFFv\xC3("
        "\xC0\xAF\xED\xA0\x80i";
    const std::string name = rawBytes + "\x01\x1F\"\xC3\xA9\xE2\x82\xAC\xE2\x82";
    const std::string escaped = rawBytes + R"(\u0001\u001f\")" + "\xC3\xA9\xE2\x82\xAC\xE2\x82";
    {
        StandInServer server(options);
        RawClient client(server.port());
        client.send(R"(0000{"userName":")" + escaped + R"(","playertimestamp":"1","playersignature":")" +
                    buildSignature("1", name, "") + R"("})");
        const auto reply = client.expect('1', 0);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->result, 0);
        client.send(RequestFrame::build(3, JsonPayload(reply->json).integer("playersessionid"),
                                        "{\"chat\":\"\xF5\x80 \\u00e9\"}"));
        ASSERT_TRUE(client.expect('1', 3));
    }
    const std::vector<std::string> lines = logLines(options.logPath);
    ASSERT_GE(lines.size(), 4u);
    bool sawName = false;
    for (const std::string& line : lines) {
        EXPECT_TRUE(isValidUtf8(line)) << line;
        cJSON* parsed = cJSON_Parse(line.c_str());
        ASSERT_NE(parsed, nullptr) << line;
        const cJSON* json = cJSON_GetObjectItemCaseSensitive(parsed, "json");
        const cJSON* logged = json ? cJSON_GetObjectItemCaseSensitive(json, "userName") : nullptr;
        if (cJSON_IsString(logged)) {
            sawName = true;
            const std::string text = logged->valuestring;
            const std::string bad = "\xEF\xBF\xBD";
            EXPECT_EQ(text, "Ra" + bad + "v" + bad + "(" + bad + bad + bad + bad + bad +
                                "i\x01\x1F\"\xC3\xA9" + "\xE2\x82\xAC" + bad);
        }
        cJSON_Delete(parsed);
    }
    EXPECT_TRUE(sawName);
}

}  // namespace
}  // namespace Pawnloom::Testing
