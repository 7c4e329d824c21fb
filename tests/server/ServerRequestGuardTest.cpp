// Each request's checks, as a client that does not keep the rules meets them: whom it may name, when a
// match starts and ends, what a move must agree with, who is charged and who is paid, and which rooms a
// request may reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RawClient.h"
#include "RequestJson.h"
#include "ServerSteps.h"
#include "net/JsonPayload.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StandInServer.h"
#include "tests/support/StoredPlayers.h"

namespace Pawnloom::Testing {
namespace {

using namespace std::chrono_literals;

// The room's seats as its live information lists them, read by a member.
std::vector<std::string> seatedIds(RawClient& member, const std::string& room) {
    member.request(10, roomJson(room));
    const auto live = member.expect('1', 10);
    std::vector<std::string> ids;
    if (!live) return ids;
    const JsonPayload json(live->json);
    for (int i = 0; i < json.arraySize("players"); ++i)
        ids.push_back(json.stringFromArray("players", "playerid", i));
    return ids;
}

TEST(ServerRequestGuards, RequestsNamingAnotherPlayerChangeNothing) {
    StandInServer server;
    RawClient ann(server.port());
    RawClient bob(server.port());
    ASSERT_GT(ann.logIn("Ann", "ann-0001", "", 5000), 0);
    ASSERT_GT(bob.logIn("Bob", "bob-0001", "", 7000), 0);
    const std::string room = openRoom(ann);

    ann.request(17, scoreJson("bob-0001", 1));
    ann.request(17, scoreJson("ann-0001", -5));
    // A subscription naming Ann, and a still-here request naming her, from Bob who is not in her room.
    bob.request(5, subscribeJson(room, "ann-0001"));
    EXPECT_TRUE(bob.silentFor(100ms)) << "a subscription for another player gets no answer";
    EXPECT_NE(resultOf(bob, 31, R"({"playerid":"ann-0001","roomid":")" + room + R"("})"), 0);
    EXPECT_NE(resultOf(bob, 31, R"({"playerid":"bob-0001","roomid":")" + room + R"("})"), 0)
        << "nor for a room he is not in";
    EXPECT_NE(resultOf(ann, 31, R"({"playerid":"bob-0001","roomid":")" + room + R"("})"), 0);
    EXPECT_EQ(resultOf(ann, 31, R"({"playerid":"ann-0001","roomid":")" + room + R"("})"), 0);
    EXPECT_EQ(seatedIds(ann, room), std::vector<std::string>{"ann-0001"});
    // A player with only a reservation in a room does not chat into it.
    bob.request(4, joinInRangeJson());
    ASSERT_TRUE(bob.expect('1', 4));
    EXPECT_NE(resultOf(bob, 3, R"({"chat":"hello"})"), 0);
    EXPECT_TRUE(ann.silentFor(50ms));
    ann.close();
    bob.close();

    EXPECT_EQ(storedRecord(server.port(), "bob-0001").integer("playerscore"), 7000);
    EXPECT_EQ(storedRecord(server.port(), "ann-0001").integer("playerscore"), 5000);
}

// The fee when the balance covers it, and the pot only for a winner who paid it.
TEST(ServerRequestGuards, ThePotGoesOnlyToAWinnerWhoPaidTheFee) {
    struct Case {
        int balance;
        int afterStart;
        int afterWin;
    };
    for (const Case& stake : {Case{999, 999, 999}, Case{1000, 0, 2000}, Case{5000, 4000, 6000}}) {
        SCOPED_TRACE(stake.balance);
        StandInServer server;
        RawClient ann(server.port());
        RawClient bob(server.port());
        ASSERT_GT(ann.logIn("Ann", "", "", stake.balance), 0);
        ASSERT_GT(bob.logIn("Bob", "", "", 10000), 0);
        const std::string room = seatLoggedIn(ann, bob);
        ann.request(10, roomJson(room));
        const auto live = ann.expect('1', 10);
        ASSERT_TRUE(live);
        EXPECT_EQ(JsonPayload(live->json).integerFromArray("players", "playerscore", 0), stake.afterStart);
        bob.request(13, signOutJson(room, bob.playerId()));
        ASSERT_TRUE(ann.expect('2', 2));
        const std::string annId = ann.playerId();
        ann.close();
        const JsonPayload record = storedRecord(server.port(), annId);
        EXPECT_EQ(record.integer("playerscore"), stake.afterWin);
        EXPECT_EQ(record.integer("playergamewin"), 1);
    }
}

TEST(ServerRequestGuards, AMatchStartsOnlyInAFullRoomAtEveryMembersAskAndOnce) {
    StandInServer server;
    RawClient ann(server.port());
    RawClient bob(server.port());
    RawClient eve(server.port());
    ASSERT_GT(ann.logIn("Ann", "", "", 10000), 0);
    ASSERT_GT(bob.logIn("Bob", "", "", 10000), 0);
    ASSERT_GT(eve.logIn("Eve"), 0);
    const std::string alone = openRoom(ann);
    EXPECT_EQ(resultOf(ann, 9, roomJson(alone)), 2) << "alone in the room";
    ann.request(13, signOutJson(alone, ann.playerId()));

    const std::string room = seatLoggedIn(ann, bob, false);
    EXPECT_EQ(resultOf(eve, 9, roomJson(room)), 2) << "not a member";
    EXPECT_TRUE(ann.silentFor(50ms));
    ann.request(9, roomJson(room));
    bob.request(9, roomJson(room));
    ASSERT_TRUE(ann.expect('2', 4));
    // Asked again, the match neither starts again nor charges again.
    ann.request(9, roomJson(room));
    bob.request(9, roomJson(room));
    EXPECT_FALSE(ann.expect('2', 4, 150ms)) << "one start";
    ann.request(10, roomJson(room));
    const auto live = ann.expect('1', 10);
    ASSERT_TRUE(live);
    const JsonPayload json(live->json);
    for (int seat = 0; seat < 2; ++seat) {
        EXPECT_EQ(json.integerFromArray("players", "playerscore", seat), 9000) << "one fee";
        EXPECT_EQ(json.integerFromArray("players", "playergameplayed", seat), 1);
    }
}

TEST(ServerRequestGuards, AComputerPlayerIsNeverChargedPaidOrStored) {
    ScratchDir folder;
    auto options = StandInServer::testOptions();
    options.dbPath = folder.file("players.db");
    StandInServer server(options);
    RawClient ann(server.port());
    ASSERT_GT(ann.logIn("Ann", "", "", 10000), 0);
    const std::string room = openRoom(ann);
    ann.request(32, computerJson(room));
    const auto seated = ann.expect('1', 5);
    ASSERT_TRUE(seated);
    const std::string computer = JsonPayload(seated->json).string("playerid");
    EXPECT_EQ(resultOf(ann, 9, roomJson(room)), 0);
    ASSERT_TRUE(ann.expect('2', 4));
    ann.request(10, roomJson(room));
    const auto live = ann.expect('1', 10);
    ASSERT_TRUE(live);
    EXPECT_EQ(JsonPayload(live->json).integerFromArray("players", "playerscore", 1), 25000);
    // Ann leaves: the computer player wins, and nothing of it is kept.
    ann.request(13, signOutJson(room, ann.playerId()));
    ann.request(6, createRoomJson());
    ASSERT_TRUE(ann.expect('2', 1));
    EXPECT_EQ(storedPlayerRows(options.dbPath), 1);
}

TEST(ServerRequestGuards, AComputerPlayerSitsOnlyInTheSendersOpenPublicRoomAlone) {
    auto options = StandInServer::testOptions();
    options.key = "k3y";
    StandInServer server(options);
    RawClient ann(server.port());
    RawClient bob(server.port());
    RawClient eve(server.port());
    ASSERT_GT(ann.logIn("Ann", "", "k3y"), 0);
    ASSERT_GT(bob.logIn("Bob", "", "k3y"), 0);
    ASSERT_GT(eve.logIn("Eve", "", "k3y"), 0);
    const std::string open = openRoom(ann);
    eve.request(6, createRoomJson(0, 777));
    const auto created = eve.expect('2', 1);
    ASSERT_TRUE(created);
    const std::string privateRoom = JsonPayload(created->json).string("roomid");
    eve.request(5, subscribeJson(privateRoom, eve.playerId()));
    ASSERT_TRUE(eve.expect('1', 5));

    struct Case {
        RawClient* sender;
        std::string room;
        std::string key;
        const char* why;
    };
    for (const Case& asked :
         {Case{&ann, open, "wrong", "a bad signature"}, Case{&bob, open, "k3y", "not his room"},
          Case{&eve, privateRoom, "k3y", "a private room"}}) {
        asked.sender->request(32, computerJson(asked.room, asked.key));
        EXPECT_FALSE(asked.sender->expect('1', 5, 100ms)) << asked.why;
    }
    EXPECT_EQ(seatedIds(ann, open).size(), 1u);
    EXPECT_EQ(seatedIds(eve, privateRoom).size(), 1u);

    // A full room, and a started one with a seat free again.
    bob.request(4, joinInRangeJson());
    ASSERT_TRUE(bob.expect('1', 4));
    bob.request(5, subscribeJson(open, bob.playerId()));
    ASSERT_TRUE(ann.expect('1', 5));
    ann.request(32, computerJson(open, "k3y"));
    EXPECT_FALSE(ann.expect('1', 5, 100ms)) << "a full room";
    ann.request(9, roomJson(open));
    bob.request(9, roomJson(open));
    ASSERT_TRUE(ann.expect('2', 4));
    bob.request(13, signOutJson(open, bob.playerId()));
    ASSERT_TRUE(ann.expect('2', 2));
    ann.request(32, computerJson(open, "k3y"));
    EXPECT_FALSE(ann.expect('1', 5, 100ms)) << "a started room";
    EXPECT_EQ(seatedIds(ann, open).size(), 1u);
}

// The rooms a search, a join or a subscription may reach.
TEST(ServerRequestGuards, OnlyAnOpenRoomOfTheStakeWithOneSeatedPlayerIsJoined) {
    StandInServer server;
    RawClient ann(server.port());
    RawClient bob(server.port());
    RawClient cat(server.port());
    RawClient eve(server.port());
    for (RawClient* client : {&ann, &bob, &cat, &eve}) ASSERT_GT(client->logIn("Player"), 0);

    // Ann's room of stake 1, not yet sat in: nobody is matched into it; once she sits, only that stake.
    ann.request(6, createRoomJson(1));
    const auto created = ann.expect('2', 1);
    ASSERT_TRUE(created);
    const std::string room = JsonPayload(created->json).string("roomid");
    EXPECT_EQ(resultOf(eve, 4, joinInRangeJson(1)), 2) << "nobody sits in it yet";
    ann.request(5, subscribeJson(room, ann.playerId()));
    ASSERT_TRUE(ann.expect('1', 5));
    EXPECT_EQ(resultOf(ann, 4, joinInRangeJson(1)), 2) << "not her own room";
    EXPECT_EQ(resultOf(eve, 4, joinInRangeJson(2)), 2) << "another stake";

    // Full: Bob is matched in and sits; nobody else joins, searches or subscribes into it.
    EXPECT_EQ(resultOf(bob, 4, joinInRangeJson(1)), 0);
    bob.request(5, subscribeJson(room, bob.playerId()));
    ASSERT_TRUE(ann.expect('1', 5));
    EXPECT_NE(resultOf(eve, 2, R"({"roomid":")" + room + R"(","goldenroom":1,"privatecode":0})"), 0);
    EXPECT_EQ(resultOf(eve, 4, joinInRangeJson(1)), 2);
    EXPECT_NE(resultOf(eve, 5, subscribeJson(room, eve.playerId())), 0);

    // Started, then Bob leaves: a seat is free, but the match is not joined.
    ann.request(9, roomJson(room));
    bob.request(9, roomJson(room));
    ASSERT_TRUE(ann.expect('2', 4));
    bob.request(13, signOutJson(room, bob.playerId()));
    ASSERT_TRUE(ann.expect('2', 2));
    EXPECT_EQ(resultOf(cat, 4, joinInRangeJson(1)), 2);
    EXPECT_NE(resultOf(cat, 2, R"({"roomid":")" + room + R"(","goldenroom":1,"privatecode":0})"), 0);
    EXPECT_NE(resultOf(cat, 5, subscribeJson(room, cat.playerId())), 0);
    EXPECT_EQ(seatedIds(ann, room), std::vector<std::string>{ann.playerId()});
}

TEST(ServerRequestGuards, MovesOutsideTheMatchOrNamingAnotherSeatAreRefused) {
    auto options = StandInServer::testOptions();
    // Pushes are let through at once: what refuses a stranger's move is that it is not a member.
    options.watchdogSeconds = 0;
    StandInServer server(options);
    RawClient ann(server.port());
    RawClient bob(server.port());
    RawClient eve(server.port());
    ASSERT_GT(ann.logIn("Ann"), 0);
    ASSERT_GT(bob.logIn("Bob"), 0);
    ASSERT_GT(eve.logIn("Eve"), 0);
    const std::string room = seatLoggedIn(ann, bob, false);
    const auto move = [&](RawClient& who, const std::string& text) {
        return resultOf(who, 8, moveJson(room, ann.playerId(), text));
    };
    EXPECT_EQ(move(ann, "0|3|0|-1|0|0|100|0"), 4) << "before the start";
    ann.request(9, roomJson(room));
    bob.request(9, roomJson(room));
    ASSERT_TRUE(ann.expect('2', 4));
    ASSERT_TRUE(bob.expect('2', 4));

    EXPECT_EQ(move(eve, "0|3|0|-1|0|0|100|0"), 4) << "a stranger's push";
    EXPECT_EQ(move(ann, "0|3|1|-1|0|0|100|1"), 4) << "naming the other seat";
    EXPECT_EQ(move(ann, "0|3|0|-1|0|0|100|1"), 4) << "a mover of the other seat";
    EXPECT_EQ(move(ann, tokenMove(0, 6, 1, 0, 0).text()), 4) << "a token move naming the other seat";
    // A refused move leaves the board as it was: the right move from there is still taken.
    EXPECT_EQ(move(ann, tokenMove(0, 6, 0, 3, 0).text()), 4) << "out of the yard to square 3";
    EXPECT_EQ(move(ann, tokenMove(0, 6, 0, 0, 0).text()), 0);
    EXPECT_EQ(move(ann, tokenMove(0, 3, 0, 4, 0).text()), 4) << "0 + 3 is not 4";
    EXPECT_EQ(move(ann, tokenMove(0, 3, 0, 3, 0).text()), 0);
    EXPECT_TRUE(eve.silentFor(50ms));

    // Over once Bob has left: even the one left moves no more.
    bob.request(13, signOutJson(room, bob.playerId()));
    ASSERT_TRUE(ann.expect('2', 2));
    EXPECT_EQ(move(ann, "0|3|0|-1|0|0|100|0"), 4) << "after the end";
}

}  // namespace
}  // namespace Pawnloom::Testing
