/*
 * Plays whole matches through two client seats against a server object that the fixture owns, from
 * login to stored results. Each step sends a request from one seat, then pumps both seats until
 * the expected callback is recorded, so the assertions read state that has already arrived. The
 * tests with two players call seatBoth and then startBoth, because the room id and both colours
 * used in later moves are filled in there. Counters are read back at the end by a separate raw
 * login with a player's id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ClientSeat.h"
#include "RawClient.h"
#include "RequestJson.h"
#include "ludo/rules/Board.h"
#include "ludo/rules/MoveText.h"
#include "net/JsonPayload.h"
#include "net/wire/ResultCode.h"
#include "tests/support/StandInServer.h"

namespace Pawnloom::Testing {
namespace {

using ludo::rules::Board;
using ludo::rules::MoveText;

// The server options, both seats and the raw login in storedRecord share this one key.
constexpr char kKey[] = "k3y";

standin::ServerOptions signedOptions() {
    auto options = StandInServer::testOptions();
    options.key = kKey;
    return options;
}

// Two devices with the game's own client, signed in at the real stand-in server.
class OnlineMatch : public ::testing::Test {
  protected:
    // Pumps both seats although one logs in, so callbacks for the other device are handled
    // meanwhile. The id is readable only after the connect callback.
    void logIn(ClientSeat& seat, const std::string& name, const std::string& id = "") {
        seat.connect(name, id);
        ASSERT_TRUE(pumpUntil(all(), [&] { return seat.called("onConnectDone(0)"); }));
        ASSERT_GE(seat.id().size(), 3u);
    }

    // The first player finds no room and makes one; the second is matched into it.
    void seatBoth() {
        // The order fixes the seats: Ann subscribes before Bob looks for a room, so she is player
        // 0 and Bob player 1. The turn indexes in the tests rely on this.
        logIn(ann, "Ann");
        logIn(bob, "Bob");
        ann.act([](Client& c) { c.joinRoomInUserRange(2, 2, false, 0, 0); });
        ASSERT_TRUE(pumpUntil(all(), [&] { return ann.called("onJoinRoomDone"); }));
        EXPECT_EQ(ann.listener.lastRoom.result, 2);
        ann.act([](Client& c) { c.createTurnRoom("Room-2026-1-1-95-7", "Ann", 2, 2, 30, 0, 0); });
        ASSERT_TRUE(pumpUntil(all(), [&] { return ann.called("onRoomCreated"); }));
        room = ann.listener.lastRoom.roomId;
        ASSERT_FALSE(room.empty());
        ann.act([&](Client& c) { c.joinRoom(room, 0, 0); });
        // Waits for a count of two because the failed search above already recorded one
        // onJoinRoomDone; called() would be true at once and the old result 2 would be read.
        ASSERT_TRUE(pumpUntil(all(), [&] { return ann.count("onJoinRoomDone") == 2; }));
        EXPECT_EQ(ann.listener.lastRoom.result, 0);
        ann.act([&](Client& c) { c.subscribeRoom(room, ann.id()); });
        ASSERT_TRUE(pumpUntil(all(), [&] { return ann.called("onSubscribeRoomDone"); }));

        bob.act([](Client& c) { c.joinRoomInUserRange(2, 2, false, 0, 0); });
        ASSERT_TRUE(pumpUntil(all(), [&] { return bob.called("onJoinRoomDone"); }));
        EXPECT_EQ(bob.listener.lastRoom.result, 0);
        EXPECT_EQ(bob.listener.lastRoom.roomId, room);
        bob.act([&](Client& c) { c.subscribeRoom(room, bob.id()); });
        // Ann's first onSubscribeRoomDone was for herself. The second announces Bob, which is why
        // her lastPlayer now holds his id and name.
        ASSERT_TRUE(pumpUntil(all(), [&] { return ann.count("onSubscribeRoomDone") == 2; }));
        EXPECT_EQ(ann.listener.lastPlayer.playerId, bob.id());
        EXPECT_EQ(ann.listener.lastPlayer.name, "Bob");

        bob.act([&](Client& c) { c.getLiveRoomInfo(room); });
        ASSERT_TRUE(pumpUntil(all(), [&] { return bob.called("onGetLiveRoomInfoDone"); }));
        const auto& players = bob.listener.lastLiveRoom.players;
        ASSERT_EQ(players.size(), 2u);
        EXPECT_EQ(players[0].playerId, ann.id());
        EXPECT_EQ(players[1].playerId, bob.id());
        // Colours are taken from the room the server reports, not assumed, since every later move
        // text has to name the mover's colour.
        annColour = players[0].boxType;
        bobColour = players[1].boxType;
        EXPECT_NE(annColour, bobColour);
    }

    void startBoth() {
        ann.act([&](Client& c) { c.startGame(room); });
        bob.act([&](Client& c) { c.startGame(room); });
        const std::string started = "onGameStarted(" + ann.id() + "," + room + "," + ann.id() + ",0,2)";
        // Both devices must record the identical text, so a start that reaches only one of them
        // fails here.
        ASSERT_TRUE(pumpUntil(all(), [&] { return ann.called(started) && bob.called(started); }));
    }

    // Sends a move from the device that plays the seat and waits until both devices have the relay.
    move_struct play(ClientSeat& from, const std::string& moverId, const MoveText& move) {
        // Counted before sending, so relays of earlier moves cannot satisfy the wait.
        const int annBefore = ann.count("onMoveCompleted");
        const int bobBefore = bob.count("onMoveCompleted");
        from.act([&](Client& c) { c.sendMove(move.text(), room, moverId, "name"); });
        // EXPECT is used because ASSERT needs a function returning void. If the wait fails, the
        // test is marked failed but goes on with whatever relay Bob received last.
        EXPECT_TRUE(pumpUntil(all(), [&] {
            return ann.count("onMoveCompleted") > annBefore && bob.count("onMoveCompleted") > bobBefore;
        })) << move.text();
        // Bob's copy is returned whichever seat sent the move.
        return bob.listener.lastMove;
    }

    // Stored counters, read back through a login of the player's id.
    JsonPayload storedRecord(const std::string& id) {
        // Callers disconnect the player's own seat first, then this logs in again under the same
        // id and takes the counters from the login reply.
        RawClient check(server.port());
        EXPECT_GT(check.logIn("Check", id, kKey), 0);
        return JsonPayload(check.loginReply().json);
    }

    std::vector<ClientSeat*> all() { return {&ann, &bob}; }

    // Declared before the seats: members are built in this order, so the port exists when the
    // seats ask for it, and the server outlives them on destruction.
    StandInServer server{signedOptions()};
    ClientSeat ann{server.port(), kKey};
    ClientSeat bob{server.port(), kKey};
    std::string room;
    int annColour = -1;
    int bobColour = -1;
};

// Where Ann's token lands on Bob's: a plain square on both paths that neither reaches with sixes alone.
struct CapturePlan {
    int bobPosition = 0;
    int annPosition = 0;
};

// Returns the first match, with Bob's lowest usable position. Positions count along each colour's
// own path, so the same tile usually has a different number for each player.
std::optional<CapturePlan> planCapture(int annColour, int bobColour) {
    for (int bob = 7; bob <= 40; ++bob) {
        // Multiples of six are left out so that the last step is 1 to 5. Position 15 is walked as
        // 6, 12 and then a 3; position 12 would end on a six, which keeps the turn and would spoil
        // the checks on who plays next.
        if (bob % 6 == 0) continue;
        const auto tile = Board::pathTile(bobColour, bob);
        if (Board::checkSafePosition(tile)) continue;
        for (int ann = 7; ann <= 50; ++ann) {
            if (ann % 6 != 0 && Board::pathTile(annColour, ann) == tile) return CapturePlan{bob, ann};
        }
    }
    return std::nullopt;
}

TEST_F(OnlineMatch, TwoPlayersPlayToTheEndWithACaptureAndTheBalancesAreStored) {
    seatBoth();
    startBoth();
    const auto plan = planCapture(annColour, bobColour);
    ASSERT_TRUE(plan);

    // A 3 with no token to move hands the turn to seat 1.
    EXPECT_EQ(play(ann, ann.id(), MoveText::withoutToken(annColour, 3, 0)).nextTurnIndex, 1);
    // Bob's six brings a token out and keeps the turn; his last step passes it.
    move_struct relay = play(bob, bob.id(), tokenMove(bobColour, 6, 1, 0, 0));
    EXPECT_EQ(relay.nextTurnIndex, 1);
    EXPECT_EQ(relay.nextTurn, bob.id());
    // The position is advanced inside the call, so each move text carries the square reached, not
    // the one left.
    int at = 0;
    while (at + 6 < plan->bobPosition) relay = play(bob, bob.id(), tokenMove(bobColour, 6, 1, at += 6, 0));
    relay = play(bob, bob.id(), tokenMove(bobColour, plan->bobPosition - at, 1, plan->bobPosition, 0));
    ASSERT_EQ(relay.nextTurnIndex, 0);

    // Ann walks her first token onto Bob's: the capture gives her another roll.
    play(ann, ann.id(), tokenMove(annColour, 6, 0, 0, 0));
    at = 0;
    while (at + 6 < plan->annPosition) play(ann, ann.id(), tokenMove(annColour, 6, 0, at += 6, 0));
    // This step is never a six, so keeping the turn can only come from the capture.
    relay = play(ann, ann.id(), tokenMove(annColour, plan->annPosition - at, 0, plan->annPosition, 0));
    EXPECT_EQ(relay.nextTurnIndex, 0) << "a capture plays again";

    // Every token home, on sixes and one exact step home each: the turn never leaves her.
    for (int token = 0; token < 4; ++token) {
        // Token 0 continues from the capture square; the others first need a six to come out at
        // position 0.
        at = token == 0 ? plan->annPosition : 0;
        if (token > 0) play(ann, ann.id(), tokenMove(annColour, 6, 0, 0, token));
        // The strict comparison stops the sixes short of home and leaves the landing to the exact
        // step after the loop.
        while (at + 6 < Board::kHomePosition) {
            relay = play(ann, ann.id(), tokenMove(annColour, 6, 0, at += 6, token));
            ASSERT_EQ(relay.nextTurnIndex, 0);
        }
        relay = play(ann, ann.id(),
                     tokenMove(annColour, Board::kHomePosition - at, 0, Board::kHomePosition, token));
    }
    // The relay still holds the last token's final step, the move that ends the game.
    const auto last = MoveText::parse(relay.moveData, 2);
    ASSERT_TRUE(last) << relay.moveData;
    EXPECT_TRUE(last->gameOver);
    EXPECT_EQ(last->playerIndex, 0);
    EXPECT_EQ(relay.moveData.substr(relay.moveData.size() - 7), "|1111|0");

    ann.act([&](Client& c) { c.disconnect(); });
    bob.act([&](Client& c) { c.disconnect(); });
    const JsonPayload annRecord = storedRecord(ann.id());
    // Ann ends on 11000 and Bob on 9000: 1000 is taken from each, and the winner receives 2000,
    // the sum of both.
    EXPECT_EQ(annRecord.integer("playerscore"), 10000 - 1000 + 2000);
    EXPECT_EQ(annRecord.integer("playergamewin"), 1);
    EXPECT_EQ(annRecord.integer("playergameplayed"), 1);
    const JsonPayload bobRecord = storedRecord(bob.id());
    EXPECT_EQ(bobRecord.integer("playerscore"), 10000 - 1000);
    EXPECT_EQ(bobRecord.integer("playergamewin"), 0);
    EXPECT_EQ(bobRecord.integer("playergameplayed"), 1);
}

TEST_F(OnlineMatch, AComputerSeatIsCreatedAndPlayedByItsOwner) {
    logIn(ann, "Ann");
    ann.act([](Client& c) { c.createTurnRoom("Room-1", "Ann", 2, 2, 30, 0, 0); });
    ASSERT_TRUE(pumpUntil(all(), [&] { return ann.called("onRoomCreated"); }));
    room = ann.listener.lastRoom.roomId;
    ann.act([&](Client& c) { c.joinRoom(room, 0, 0); });
    ann.act([&](Client& c) { c.subscribeRoom(room, ann.id()); });
    ASSERT_TRUE(pumpUntil(all(), [&] { return ann.called("onSubscribeRoomDone"); }));

    player_struct computer;
    computer.name = "Mina";
    computer.userName = "Mina";
    computer.score = 25000;
    computer.isVirtual = 1;
    computer.country = "7.png";
    computer.imageUrl = "usr3.png";
    computer.boxType = 0;
    ann.act([&](Client& c) { c.createSystemPlayerInMyRoom(computer, room); });
    ASSERT_TRUE(pumpUntil(all(), [&] { return ann.count("onSubscribeRoomDone") == 2; }));
    ASSERT_TRUE(ann.called("onSystemPlayerCreated"));
    ASSERT_EQ(ann.listener.lastLiveRoom.players.size(), 2u);
    // Copied, because later callbacks may overwrite the listener's last player.
    const player_struct seated = ann.listener.lastPlayer;
    EXPECT_EQ(seated.isVirtual, 1);
    EXPECT_EQ(seated.name, "Mina");
    EXPECT_NE(seated.playerId, ann.id());
    EXPECT_EQ(ann.listener.lastLiveRoom.players[1].playerId, seated.playerId);
    // The request asked for colour 0 regardless of Ann's, so the colour actually given is read
    // back for the computer's move.
    const int computerColour = seated.boxType;
    EXPECT_NE(computerColour, ann.listener.lastLiveRoom.players[0].boxType) << "one colour a seat";

    ann.act([&](Client& c) { c.startGame(room); });
    ASSERT_TRUE(pumpUntil(all(), [&] {
        return ann.called("onGameStarted(" + ann.id() + "," + room + "," + ann.id() + ",0,2)");
    }));
    const int before = ann.count("onMoveCompleted");
    ann.act([&](Client& c) { c.sendMove(MoveText::withoutToken(0, 2, 0).text(), room, ann.id(), "Ann"); });
    ann.act([&](Client& c) {
        c.sendMove(tokenMove(computerColour, 6, 1, 0, 0).text(), room, seated.playerId, "Mina");
    });
    // Two moves were sent back to back by one client, hence two relays. The computer's six keeps
    // the turn at seat 1.
    ASSERT_TRUE(pumpUntil(all(), [&] { return ann.count("onMoveCompleted") == before + 2; }));
    EXPECT_EQ(ann.listener.lastMove.nextTurn, seated.playerId);
    EXPECT_EQ(ann.listener.lastMove.nextTurnIndex, 1);
    EXPECT_TRUE(ann.called("onSendMoveDone(0)"));
    EXPECT_FALSE(ann.called("onSendMoveDone(4)"));
}

TEST_F(OnlineMatch, ThreeSkippedTurnsDropTheSeatAndTheOtherWins) {
    seatBoth();
    startBoth();
    for (int round = 1; round <= 3; ++round) {
        const move_struct timedOut = play(ann, ann.id(), MoveText::withoutToken(annColour, 100, 0));
        // One counter per seat: Ann's grows to 1, 2 and 3, while Bob's ordinary moves leave his at
        // 0.
        ASSERT_EQ(timedOut.emptyTurn, (std::vector<int>{round, 0}));
        // No reply after the third round, since Ann's seat is dropped then.
        if (round < 3) play(bob, bob.id(), MoveText::withoutToken(bobColour, 2, 1));
    }
    const std::string dropped = "onSignOutFromRoomDone(" + ann.id() + ",Ann,1)";
    ASSERT_TRUE(pumpUntil(all(), [&] { return ann.called(dropped) && bob.called(dropped); }));
    // The counters keep both entries although the player list has shrunk to Bob alone.
    EXPECT_EQ(bob.listener.lastLiveRoom.emptyTurn, (std::vector<int>{3, 0}));
    ASSERT_EQ(bob.listener.lastLiveRoom.players.size(), 1u);
    EXPECT_EQ(bob.listener.lastLiveRoom.players[0].playerId, bob.id());
    bob.act([](Client& c) { c.disconnect(); });
    EXPECT_EQ(storedRecord(bob.id()).integer("playergamewin"), 1);
}

TEST_F(OnlineMatch, ASignOutAfterTheStartGivesTheOtherPlayerTheWin) {
    seatBoth();
    startBoth();
    ann.act([&](Client& c) { c.signOut(ann.id(), room, "Ann"); });
    const std::string left = "onSignOutFromRoomDone(" + ann.id() + ",Ann,1)";
    ASSERT_TRUE(pumpUntil(all(), [&] { return bob.called(left); }));
    // Checked after Bob has the notice, so Ann has been pumped for just as long. Unlike a dropped
    // player, one who signs out is not told.
    EXPECT_FALSE(ann.called(left));
    bob.act([](Client& c) { c.disconnect(); });
    const JsonPayload record = storedRecord(bob.id());
    EXPECT_EQ(record.integer("playergamewin"), 1);
    EXPECT_EQ(record.integer("playerscore"), 10000 - 1000 + 2000);
}

TEST_F(OnlineMatch, ACloseWithoutSignOutCountsAsOne) {
    seatBoth();
    startBoth();
    ann.act([](Client& c) { c.disconnect(); });
    // Closing the connection must produce the same text for Bob as an explicit sign-out.
    const std::string left = "onSignOutFromRoomDone(" + ann.id() + ",Ann,1)";
    ASSERT_TRUE(pumpUntil(all(), [&] { return bob.called(left); }));
    bob.act([](Client& c) { c.disconnect(); });
    EXPECT_EQ(storedRecord(bob.id()).integer("playergamewin"), 1);
}

}  // namespace
}  // namespace Pawnloom::Testing
