// A device's id is its account across starts: what the server keeps under it, and what it never mixes up.

#include <gtest/gtest.h>

#include <string>

#include "RawClient.h"
#include "RequestJson.h"
#include "ServerSteps.h"
#include "net/JsonPayload.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StandInServer.h"
#include "tests/support/StoredPlayers.h"

namespace Pawnloom::Testing {
namespace {

TEST(ServerAccounts, AnIdOfThreeCharactersOrMoreIsTheAccountKnownOrNot) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.dbPath = folder.file("players.db");
    StandInServer server(options);

    // Unknown: registered under that very id, from the login's balance, as a registration or not.
    EXPECT_EQ(storedRecord(server.port(), "device-0001", 25000, true).string("playerid"), "device-0001");
    EXPECT_EQ(storedRecord(server.port(), "abc", 700, false).string("playerid"), "abc");
    {
        RawClient device(server.port());
        ASSERT_GT(device.logIn("Ann", "device-0001", "", 25000, true), 0);
        device.request(17, scoreJson("device-0001", 31000));
        device.request(6, createRoomJson());
        ASSERT_TRUE(device.expect('2', 1));
    }
    // Known: it keeps its record whatever the login says of the balance or of registration.
    struct Case {
        bool registration;
        int claimed;
    };
    for (const Case& login : {Case{true, 25000}, Case{false, 100}, Case{true, 0}}) {
        const JsonPayload reply =
            storedRecord(server.port(), "device-0001", login.claimed, login.registration);
        EXPECT_EQ(reply.string("playerid"), "device-0001");
        EXPECT_EQ(reply.integer("playerscore"), 31000) << login.claimed;
    }
    // Shorter ids get a new unique one each time.
    const std::string first = storedRecord(server.port(), "ab", 500, true).string("playerid");
    const std::string second = storedRecord(server.port(), "", 500, false).string("playerid");
    EXPECT_GE(first.size(), 3u);
    EXPECT_NE(first, "ab");
    EXPECT_NE(first, second);
    EXPECT_EQ(storedRecord(server.port(), first, 1, true).integer("playerscore"), 500);

    EXPECT_EQ(storedPlayerRows(options.dbPath, "device-0001"), 1);
    EXPECT_EQ(storedPlayerRows(options.dbPath), 4);
}

TEST(ServerAccounts, AComputerPlayersIdIsNobodysAccount) {
    StandInServer server;
    // A human registered under the id the first computer player would get.
    ASSERT_EQ(storedRecord(server.port(), "cpu1", 900, true).string("playerid"), "cpu1");
    RawClient ann(server.port());
    ASSERT_GT(ann.logIn("Ann"), 0);
    const std::string room = openRoom(ann);
    ann.request(32, computerJson(room));
    const auto seated = ann.expect('1', 5);
    ASSERT_TRUE(seated);
    const std::string computer = JsonPayload(seated->json).string("playerid");
    EXPECT_NE(computer, "cpu1");
    EXPECT_EQ(storedRecord(server.port(), "cpu1", 5, false).integer("playerscore"), 900);

    // A login naming the seated computer player is not let in as it.
    const JsonPayload impostor = storedRecord(server.port(), computer, 5, false);
    EXPECT_NE(impostor.string("playerid"), computer);
    EXPECT_EQ(impostor.integer("playerscore"), 5);
    ann.request(10, roomJson(room));
    const auto live = ann.expect('1', 10);
    ASSERT_TRUE(live);
    EXPECT_EQ(JsonPayload(live->json).stringFromArray("players", "playerid", 1), computer);
}

// The game was killed just after the server started the match: the server took the fee, the device did
// not. The next login tells the device the server's balance, so the fee is taken once.
TEST(ServerAccounts, AFeeTheServerTookBeforeTheDeviceDiedIsTakenOnce) {
    StandInServer server;
    RawClient device(server.port());
    RawClient bob(server.port());
    ASSERT_GT(device.logIn("Ann", "device-0001", "", 10000, true), 0);
    ASSERT_GT(bob.logIn("Bob"), 0);
    ASSERT_FALSE(seatLoggedIn(device, bob).empty());
    device.close();
    ASSERT_TRUE(bob.expect('2', 2));

    // The device still holds 10000 and says so; the server's 9000 is what the login answers.
    EXPECT_EQ(storedRecord(server.port(), "device-0001", 10000, false).integer("playerscore"), 9000);
    EXPECT_EQ(storedRecord(server.port(), "device-0001", 10000, true).integer("playerscore"), 9000);
}

}  // namespace
}  // namespace Pawnloom::Testing
