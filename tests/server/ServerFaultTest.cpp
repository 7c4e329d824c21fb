/*
 * Checks how the server behaves when things go wrong: players vanish, the process is killed, the
 * database is locked, requests come from outsiders, or a fault switch is on. Each test starts its
 * own server, in the test's process or as a separate one where it must be killed or must exit, and
 * talks to it through raw clients. Since nothing tells a test that a silent step is done, the
 * tests wait for a later answer on the same connection or poll the database up to a deadline.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "RawClient.h"
#include "RequestJson.h"
#include "ServerSteps.h"
#include "net/JsonPayload.h"
#include "server/PlayerStore.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StandInServer.h"

namespace Pawnloom::Testing {
namespace {

using namespace std::chrono_literals;

// The seat has to outlive the connection by the one second of recovery set here, and Bob hears of
// it only then.
TEST(ServerFaults, AVanishedPlayersSeatGoesOnlyAfterTheRecoveryTime) {
    auto options = StandInServer::testOptions();
    options.recoverySeconds = 1;
    StandInServer server(options);
    RawClient ann(server.port());
    RawClient bob(server.port());
    const std::string room = seatPair(ann, bob);
    const std::string annId = ann.playerId();
    ann.close();
    const auto closedAt = std::chrono::steady_clock::now();
    const auto left = bob.expect('2', 2, 4s);
    ASSERT_TRUE(left);
    // The limit is 900ms and not a full second because closedAt is taken after the close, so the
    // server may have started counting slightly earlier. The 4s wait leaves room on the other
    // side.
    EXPECT_GE(std::chrono::steady_clock::now() - closedAt, 900ms);
    EXPECT_EQ(JsonPayload(left->json).string("leftuserplayerid"), annId);
    EXPECT_EQ(JsonPayload(left->json).integer("activeplayercount"), 1);
}

TEST(ServerFaults, WithoutARecoveryOptionTheLoginsAllowanceCounts) {
    auto options = StandInServer::testOptions();
    // A negative value stands for no option, which leaves the allowance to what each login asked
    // for.
    options.recoverySeconds = -1;
    StandInServer server(options);
    RawClient ann(server.port());
    RawClient bob(server.port());
    // The raw client's login asks for no allowance at all.
    seatPair(ann, bob);
    ann.close();
    EXPECT_TRUE(bob.expect('2', 2, 1s));
}

// Three different balances tell the sources apart: 5000 at the first login, 7777 pushed later, 100
// claimed at the second login. Only 7777 proves that the file was read and that it outranks the
// device.
TEST(ServerFaults, ARestartedServerKeepsEveryBalance) {
    ScratchDir folder;
    const std::string db = folder.file("players.db");
    std::string id;
    {
        // Runs as a process of its own so that it can be killed without ending the test.
        StandInServerProcess first({"--db", db, "--pace-ms", "0"});
        ASSERT_GT(first.port(), 0);
        RawClient client(first.port());
        ASSERT_GT(client.logIn("Ann", "", "", 5000), 0);
        id = client.playerId();
        client.request(17, R"({"playerid":")" + id + R"(","roomid":"","score":7777})");
        // Answered only once the push before it has been taken.
        client.request(6, createRoomJson());
        ASSERT_TRUE(client.expect('2', 1));
        // A crash, not a tidy stop: the balance was written when it changed.
        first.kill();
    }
    StandInServerProcess second({"--db", db, "--pace-ms", "0"});
    ASSERT_GT(second.port(), 0);
    RawClient again(second.port());
    // The id from the first run is what ties this login to the stored record; without it the
    // account would be a new one.
    ASSERT_GT(again.logIn("Ann", id, "", 100), 0);
    EXPECT_EQ(again.playerId(), id);
    EXPECT_EQ(JsonPayload(again.loginReply().json).integer("playerscore"), 7777);
}

TEST(ServerFaults, ABalancePushThatNothingAnswersReachesTheFileAtOnce) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.dbPath = folder.file("players.db");
    StandInServer server(options);
    RawClient client(server.port());
    ASSERT_GT(client.logIn("Ann", "", "", 5000), 0);
    const std::string id = client.playerId();
    client.request(17, R"({"playerid":")" + id + R"(","roomid":"","score":6543})");
    // Read beside the running server, as a crash would leave the file.
    standin::PlayerStore file(options.dbPath);
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    std::optional<standin::PlayerRecord> stored;
    while (std::chrono::steady_clock::now() < deadline) {
        stored = file.find(id);
        // Finding the record isn't enough, as it may still hold an earlier balance; the wait ends
        // only at the pushed value.
        if (stored && stored->balance == 6543) break;
        std::this_thread::sleep_for(10ms);
    }
    // Guards the dereference below: stored is empty if the record was never found.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->balance, 6543);
}

// Another process holds the file: as a reader in a transaction (our commit cannot finish) or as a writer
// (nothing of ours can be read or written). The loop serves everybody else meanwhile, the balance goes to
// the file once it is let go, and a stored account that cannot be read is refused rather than started
// again from what the device claims.
TEST(ServerFaults, WhileAnotherProcessHoldsTheFileTheLoopServesAndTheSaveFollowsOnceItLetsGo) {
    // One way of holding the file, and the result a login to a stored account must get meanwhile.
    struct Case {
        const char* lock;
        int storedLoginResult;
    };
    // The SELECT in the first case matters: a plain BEGIN takes no lock until something is read.
    // The shared lock it then keeps still lets others read, so the stored login succeeds with 0.
    // BEGIN EXCLUSIVE shuts readers out as well, and the login gets 5.
    for (const Case& held : {Case{"BEGIN; SELECT count(*) FROM players;", 0}, Case{"BEGIN EXCLUSIVE;", 5}}) {
        SCOPED_TRACE(held.lock);
        ScratchDir folder;
        auto options = StandInServer::testOptions();
        options.dbPath = folder.file("players.db");
        StandInServer server(options);
        RawClient ann(server.port());
        RawClient bob(server.port());
        ASSERT_GT(ann.logIn("Ann", "", "", 5000), 0);
        ASSERT_GT(bob.logIn("Bob"), 0);
        {
            // Carol's account is created and her connection dropped before the lock is taken, so
            // her next login has a stored record to look for.
            RawClient carol(server.port());
            ASSERT_GT(carol.logIn("Carol", "carol-0001", "", 800), 0);
        }
        const std::string id = ann.playerId();

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(options.dbPath.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, held.lock, nullptr, nullptr, nullptr), SQLITE_OK);
        // Pushed while the file is held, so this balance can't be committed until the lock goes.
        ann.request(17, R"({"playerid":")" + id + R"(","roomid":"","score":6543})");
        const auto asked = std::chrono::steady_clock::now();
        bob.request(6, createRoomJson());
        ASSERT_TRUE(bob.expect('2', 1));
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s) << "nobody waits for the file";
        RawClient again(server.port());
        // She claims 1 against a stored 800, so an accepted login shows which of the two the
        // server used.
        again.logIn("Carol", "carol-0001", "", 1);
        EXPECT_EQ(again.loginReply().result, held.storedLoginResult);
        if (held.storedLoginResult == 0) {
            EXPECT_EQ(JsonPayload(again.loginReply().json).integer("playerscore"), 800);
        }
        // Ends either kind of transaction and so frees the file; from here the server's save can
        // go through.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        // Nothing else happens on the server: the save goes by itself.
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        std::optional<standin::PlayerRecord> stored;
        while (std::chrono::steady_clock::now() < deadline) {
            // The store is opened anew for each look and dropped again, so the test holds no
            // connection to the file while it sleeps.
            stored = standin::PlayerStore(options.dbPath).find(id);
            if (stored && stored->balance == 6543) break;
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->balance, 6543);
    }
}

// The program is told to exit after half a second; the wait allows far more, and 0 is the exit
// status of an orderly end.
TEST(ServerFaults, TheProgramStopsByItselfWhenTold) {
    StandInServerProcess server({"--db", ":memory:", "--exit-after-s", "0.5"});
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(server.wait(5000), 0);
}

TEST(ServerFaults, TheLogHoldsEveryFrameAndNoSecret) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.key = "very-secret-key";
    options.logPath = folder.file("server.jsonl");
    std::string signature;
    int session = 0;
    {
        // The server is destroyed at the end of this block, before the log is read, so no line is
        // still being written.
        StandInServer server(options);
        RawClient client(server.port());
        session = client.logIn("Ann", "", "very-secret-key");
        ASSERT_GT(session, 0);
        client.request(6, createRoomJson());
        ASSERT_TRUE(client.expect('2', 1));
    }
    std::ifstream in(options.logPath);
    std::string line;
    int frames = 0;
    std::string all;
    while (std::getline(in, line)) {
        const JsonPayload json(line);
        // Each line has to be a JSON object by itself, so one broken line fails the test and is
        // printed.
        ASSERT_TRUE(json.isObject()) << line;
        if (!json.string("dir").empty()) ++frames;
        all += line + "\n";
    }
    // Two frames in, the login and the room request, and two out, the login's reply and the room
    // update.
    EXPECT_EQ(frames, 4);
    EXPECT_NE(all.find(R"("dir":"in","conn":1,"code":6)"), std::string::npos) << all;
    EXPECT_EQ(all.find("very-secret-key"), std::string::npos);
    EXPECT_EQ(all.find("playersignature"), std::string::npos);
    EXPECT_EQ(all.find("playersessionid"), std::string::npos);
    // The session number is searched for as a JSON value, followed by a comma or a closing brace,
    // since its bare digits could turn up inside some other number.
    EXPECT_EQ(all.find(":" + std::to_string(session) + ","), std::string::npos);
    EXPECT_EQ(all.find(":" + std::to_string(session) + "}"), std::string::npos);
}

TEST(ServerFaults, AClientThatVanishesMidFrameTakesNothingElseDown) {
    StandInServer server;
    RawClient ann(server.port());
    RawClient bob(server.port());
    seatPair(ann, bob);
    const std::string frame = ann.frame(3, R"({"chat":"half a message"})");
    // Half a frame leaves the server waiting for a rest that never comes, and the close then ends
    // it.
    ann.send(frame.substr(0, frame.size() / 2));
    ann.close();
    EXPECT_TRUE(bob.expect('2', 2)) << "the vanished player counts as signed out";
    // A new login and a new room show that the server still works for others, not just for those
    // already connected.
    RawClient carol(server.port());
    ASSERT_GT(carol.logIn("Carol"), 0);
    carol.request(6, createRoomJson());
    EXPECT_TRUE(carol.expect('2', 1));
}

// Eve is logged in but has no seat in the room, so it's her place and not her login that gets each
// request refused.
TEST(ServerFaults, RequestsForARoomOneIsNotInAreRefused) {
    StandInServer server;
    RawClient ann(server.port());
    RawClient bob(server.port());
    const std::string room = seatPair(ann, bob);
    RawClient eve(server.port());
    ASSERT_GT(eve.logIn("Eve"), 0);
    eve.request(10, roomJson(room));
    const auto live = eve.expect('1', 10);
    ASSERT_TRUE(live);
    EXPECT_NE(live->result, 0);
    EXPECT_EQ(JsonPayload(live->json).arraySize("players"), 0);
    // Names Ann as the mover although Eve sends it; the answer must be 4 and the move must reach
    // nobody.
    eve.request(8, moveJson(room, ann.playerId(), "0|3|0|-1|0|0|100|0"));
    EXPECT_EQ(eve.expect('1', 8)->result, 4);
    // Asks for Ann's sign-out over Eve's connection. No reply is checked here; the silence of Ann
    // and Bob below shows that it had no effect.
    eve.request(13,
                R"({"playerid":")" + ann.playerId() + R"(","roomid":")" + room + R"(","playername":"Ann"})");
    eve.request(3, R"({"chat":"hello"})");
    EXPECT_NE(eve.expect('1', 3)->result, 0);
    EXPECT_TRUE(ann.silentFor(150ms)) << "nobody was signed out and nothing relayed";
    EXPECT_TRUE(bob.silentFor(50ms));
}

// Each switch gets a server of its own, because a refused, late or missing login answer would hide
// the others.
TEST(ServerFaultSwitches, LoginResultDelayAndSilence) {
    auto refused = StandInServer::testOptions();
    refused.faults.loginResult = 9;
    StandInServer refusing(refused);
    RawClient first(refusing.port());
    EXPECT_EQ(first.logIn("Ann"), 0);
    // logIn returns 0 for a missing reply as well, so the stored result is what proves that the 9
    // arrived.
    EXPECT_EQ(first.loginReply().result, 9);
    EXPECT_TRUE(first.waitForClose());

    auto delayed = StandInServer::testOptions();
    delayed.faults.loginDelayMs = 300;
    StandInServer slow(delayed);
    RawClient second(slow.port());
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_GT(second.logIn("Ann"), 0);
    // Slightly under the 300ms delay, to allow for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 280ms);

    auto silent = StandInServer::testOptions();
    silent.faults.loginSilent = true;
    StandInServer mute(silent);
    RawClient third(mute.port());
    // Sent by hand, since logIn would sit through its three-second wait for a reply that never
    // comes.
    third.send("0000{\"userName\":\"Ann\"}");
    EXPECT_TRUE(third.silentFor(300ms));
}

TEST(ServerFaultSwitches, JoinsFailAndLiveRoomsListNobody) {
    auto options = StandInServer::testOptions();
    options.faults.joinFails = true;
    options.faults.emptyPlayerList = true;
    StandInServer server(options);
    RawClient ann(server.port());
    ASSERT_GT(ann.logIn("Ann"), 0);
    ann.request(6, createRoomJson());
    const auto created = ann.expect('2', 1);
    ASSERT_TRUE(created);
    const std::string room = JsonPayload(created->json).string("roomid");
    ann.request(2, R"({"roomid":")" + room + R"(","goldenroom":0,"privatecode":0})");
    // The join fails with 2, yet the subscription below is still answered: the switch touches
    // joins alone.
    EXPECT_EQ(ann.expect('1', 2)->result, 2);
    ann.request(5, subscribeJson(room, ann.playerId()));
    ASSERT_TRUE(ann.expect('1', 5));
    ann.request(10, roomJson(room));
    const auto live = ann.expect('1', 10);
    ASSERT_TRUE(live);
    // Result 0 with no players differs from an outsider's refusal, where the list is empty but the
    // result isn't 0.
    EXPECT_EQ(live->result, 0);
    EXPECT_EQ(JsonPayload(live->json).arraySize("players"), 0);
}

TEST(ServerFaultSwitches, DuplicatedStartAndWithheldRelay) {
    auto options = StandInServer::testOptions();
    options.faults.duplicateStart = true;
    options.faults.withholdRelay = true;
    StandInServer server(options);
    RawClient ann(server.port());
    RawClient bob(server.port());
    const std::string room = seatPair(ann, bob);
    EXPECT_TRUE(ann.expect('2', 4)) << "the second game-started update";
    // Bob's second start has to be taken out here, or it would count as a message in the silence
    // check below.
    EXPECT_TRUE(bob.expect('2', 4));
    ann.request(8, moveJson(room, ann.playerId(), "0|3|0|-1|0|0|100|0"));
    // The mover is told that the move was accepted while the opponent gets nothing, just as if the
    // relay had been lost on the way.
    EXPECT_EQ(ann.expect('1', 8)->result, 0);
    EXPECT_TRUE(bob.silentFor(200ms));
}

TEST(ServerFaultSwitches, CoalescedPairsAndASilentClose) {
    auto options = StandInServer::testOptions();
    options.paceMs = 100;
    options.faults.coalescePairs = true;
    options.faults.silentCloseOn = 9;
    StandInServer server(options);
    RawClient client(server.port());
    ASSERT_GT(client.logIn("Ann"), 0);
    // Both requests go out in a single send, so their answers fall due close together and can be
    // paired.
    client.send(client.frame(6, createRoomJson()) + client.frame(3, R"({"chat":"hi"})"));
    const auto first = client.next();
    const auto second = client.next();
    ASSERT_TRUE(first && second);
    // Equal receive numbers mean that one recvmsg brought both messages; the clock alone couldn't
    // show that.
    EXPECT_EQ(first->read, second->read) << "both came in one write";
    client.request(9, R"({"roomid":"1"})");
    EXPECT_TRUE(client.waitForClose());
    // Messages that came before a close stay queued, so an empty queue proves that request 9 got
    // no answer at all.
    EXPECT_FALSE(client.next(100ms));
}

}  // namespace
}  // namespace Pawnloom::Testing
