#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RawClient.h"
#include "RequestJson.h"
#include "net/JsonPayload.h"

namespace Pawnloom::Testing {

// The steps the server tests take again and again, each as a device takes it.

// The reply's result to the request CODE with JSON; -1 when none came (other messages are passed over).
inline int resultOf(RawClient& client, int code, const std::string& json) {
    client.request(code, json);
    const auto reply = client.expect('1', code);
    return reply ? reply->result : -1;
}

// A room of STAKE and CODE the player opened and sat in alone; its id, or "" when it was not made.
inline std::string openRoom(RawClient& owner, int stake = 0, int code = 0) {
    owner.request(6, createRoomJson(stake, code));
    const auto created = owner.expect('2', 1);
    if (!created) return {};
    const std::string room = JsonPayload(created->json).string("roomid");
    owner.request(5, subscribeJson(room, owner.playerId()));
    EXPECT_TRUE(owner.expect('1', 5));
    return room;
}

// Two logged-in players in one room of STAKE, CODE and TURNTIME: Ann opens it and sits in it; Bob is matched
// in; both ask to start unless told otherwise. The room's id, or "" when it was not made.
inline std::string seatLoggedIn(RawClient& ann, RawClient& bob, bool start = true, int stake = 0,
                                int code = 0, int turnTime = 30) {
    ann.request(6, createRoomJson(stake, code, turnTime));
    const auto created = ann.expect('2', 1);
    if (!created) return {};
    const std::string room = JsonPayload(created->json).string("roomid");
    ann.request(5, subscribeJson(room, ann.playerId()));
    EXPECT_TRUE(ann.expect('1', 5));
    bob.request(4, joinInRangeJson(stake, code));
    EXPECT_TRUE(bob.expect('1', 4));
    bob.request(5, subscribeJson(room, bob.playerId()));
    EXPECT_TRUE(bob.expect('1', 5));
    EXPECT_TRUE(ann.expect('1', 5));
    if (start) {
        ann.request(9, roomJson(room));
        bob.request(9, roomJson(room));
        EXPECT_TRUE(ann.expect('2', 4));
        EXPECT_TRUE(bob.expect('2', 4));
    }
    return room;
}

// What the server holds for the account ID, read by a login under it (which ends any session it has).
inline JsonPayload storedRecord(int port, const std::string& id, int claimedScore = 1,
                                bool registration = false) {
    RawClient client(port);
    EXPECT_GT(client.logIn("Check", id, "", claimedScore, registration), 0) << id;
    return JsonPayload(client.loginReply().json);
}

// The same for two players who log in first as "Ann" and "Bob".
inline std::string seatPair(RawClient& ann, RawClient& bob, bool start = true) {
    EXPECT_GT(ann.logIn("Ann"), 0);
    EXPECT_GT(bob.logIn("Bob"), 0);
    return seatLoggedIn(ann, bob, start);
}

}  // namespace Pawnloom::Testing
