/*
 * Plays the opening of an online match over two client connections to one server and checks what
 * each side receives. SetUp seats Ann and Bob in a room and keeps its id, and tests that need a
 * running match call start() before the first move. Messages of kind '1' carry the number of the
 * request they answer, while kind '2' brings the room's creation, the start and the relayed moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "RawClient.h"
#include "RequestJson.h"
#include "net/JsonPayload.h"
#include "tests/support/StandInServer.h"

namespace Pawnloom::Testing {
namespace {

using namespace std::chrono_literals;

// Two players seated in one room, as the online match gets there: the first creates, joins and
// subscribes, the second is matched in and subscribes.
class TwoSeats : public ::testing::Test {
  protected:
    // GoogleTest skips the test body when an ASSERT fails here, so the tests can rely on the room
    // and both seats.
    void SetUp() override {
        ASSERT_GT(ann.logIn("Ann", "", "", 10000), 0);
        ASSERT_GT(bob.logIn("Bob", "", "", 10000), 0);
        // With no room open yet this search must come back empty, so the room Bob is later matched
        // into can only be Ann's.
        ann.request(4, joinInRangeJson(1));
        const auto none = ann.expect('1', 4);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->result, 2);
        EXPECT_EQ(none->json, R"({"roomid":""})");
        ann.request(6, createRoomJson(1));
        const auto created = ann.expect('2', 1);
        ASSERT_TRUE(created);
        room = JsonPayload(created->json).string("roomid");
        ann.request(2, R"({"roomid":")" + room + R"(","goldenroom":1,"privatecode":0})");
        ASSERT_TRUE(ann.expect('1', 2));
        ann.request(5, subscribeJson(room, ann.playerId()));
        ASSERT_TRUE(ann.expect('1', 5));

        bob.request(4, joinInRangeJson(1));
        const auto matched = bob.expect('1', 4);
        ASSERT_TRUE(matched);
        EXPECT_EQ(matched->result, 0);
        EXPECT_EQ(JsonPayload(matched->json).string("roomid"), room);
        bob.request(5, subscribeJson(room, bob.playerId()));
        const auto toBob = bob.expect('1', 5);
        // Ann's own subscription was answered and consumed above, so this second message of number
        // 5 is the news of Bob's, hence his playerid.
        const auto toAnn = ann.expect('1', 5);
        ASSERT_TRUE(toBob && toAnn);
        EXPECT_EQ(JsonPayload(toAnn->json).string("playerid"), bob.playerId());
    }

    // Both players must send request 9: Ann's alone brings only its reply, and Bob's then brings
    // the start to both connections, with the first turn at index 0, Ann's.
    void start() {
        ann.request(9, roomJson(room));
        ASSERT_TRUE(ann.expect('1', 9));
        EXPECT_TRUE(ann.silentFor(100ms)) << "the start waits for every human";
        bob.request(9, roomJson(room));
        ASSERT_TRUE(bob.expect('1', 9));
        const auto started = ann.expect('2', 4);
        ASSERT_TRUE(started);
        ASSERT_TRUE(bob.expect('2', 4));
        const JsonPayload json(started->json);
        EXPECT_EQ(json.string("id"), room);
        EXPECT_EQ(json.string("nextturn"), ann.playerId());
        EXPECT_EQ(json.integer("nextturnindex"), 0);
        EXPECT_EQ(json.integer("playersize"), 2);
    }

    // Declared before the clients, whose initialisers ask it for the port, and so destroyed after
    // them.
    StandInServer server;
    RawClient ann{server.port()};
    RawClient bob{server.port()};
    std::string room;
};

TEST_F(TwoSeats, TheLiveRoomListsBothSeatsInDifferentColours) {
    ann.request(10, roomJson(room));
    const auto live = ann.expect('1', 10);
    ASSERT_TRUE(live);
    const JsonPayload json(live->json);
    ASSERT_EQ(json.arraySize("players"), 2);
    EXPECT_EQ(json.stringFromArray("players", "playerid", 0), ann.playerId());
    EXPECT_EQ(json.stringFromArray("players", "playerid", 1), bob.playerId());
    EXPECT_NE(json.integerFromArray("players", "playerboxtype", 0),
              json.integerFromArray("players", "playerboxtype", 1));
    EXPECT_NE(live->json.find(R"("isactive":false)"), std::string::npos);
}

TEST_F(TwoSeats, ASixEntersATokenAndKeepsTheTurn) {
    start();
    const std::string six = tokenMove(0, 6, 0, 0, 2).text();
    ann.request(8, moveJson(room, ann.playerId(), six));
    const auto reply = ann.expect('1', 8);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, 0);
    const auto relay = bob.expect('2', 8);
    ASSERT_TRUE(relay);
    const JsonPayload json(relay->json);
    // The move text comes back exactly as sent, and after a six the turn stays at index 0.
    EXPECT_EQ(json.string("movedata"), six);
    EXPECT_EQ(json.string("nextturn"), ann.playerId());
    EXPECT_EQ(json.integer("nextturnindex"), 0);
    EXPECT_EQ(json.string("sender"), ann.playerId());
    EXPECT_EQ(json.string("id"), room);
    EXPECT_TRUE(ann.expect('2', 8)) << "the sender gets the relay too";
}

TEST_F(TwoSeats, MovesOutOfTurnOrInconsistentWithTheBoardAreRefused) {
    start();
    // The connection and the player named in the JSON are separate arguments, so that one player
    // can send in the other's name. A missing reply counts as not refused.
    const auto refused = [&](RawClient& who, const std::string& mover, const std::string& text) {
        who.request(8, moveJson(room, mover, text));
        const auto reply = who.expect('1', 8);
        return reply && reply->result == 4;
    };
    EXPECT_TRUE(refused(bob, bob.playerId(), tokenMove(1, 6, 1, 0, 0).text()));
    // Names Ann, whose turn it is, but arrives on Bob's connection.
    EXPECT_TRUE(refused(bob, ann.playerId(), tokenMove(0, 6, 0, 0, 0).text()));
    EXPECT_TRUE(refused(ann, ann.playerId(), tokenMove(0, 5, 0, 0, 0).text())) << "a yard token needs a six";
    EXPECT_TRUE(refused(ann, ann.playerId(), tokenMove(0, 6, 0, 3, 0).text())) << "and goes to square 0";
    EXPECT_TRUE(refused(ann, ann.playerId(), "0|6|0|0|1|1"));
    EXPECT_TRUE(refused(ann, ann.playerId(), "0|6|0|0|6|13|0|0|1111|0"));
    // Bob's own two refusals were consumed inside the lambda, so a message found here could only
    // be an unwanted one.
    EXPECT_TRUE(bob.silentFor(100ms)) << "a refused move is not relayed";
}

}  // namespace
}  // namespace Pawnloom::Testing
