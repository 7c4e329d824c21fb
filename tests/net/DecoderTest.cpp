/*
 * Feeds hand-written JSON and complete messages to the decoding half of the client and compares
 * the structs, globals and callbacks that come out; no connection is opened. The tests build up in
 * layers: JSON readers, text and count readers, the four-character header, then the client's
 * dispatch from message to listener. A message's first characters are kind, type, result and
 * payload type, followed by the JSON. Replies go through handleResponse and updates through
 * handleNotify. A login writes session, account and player record to globals, so the dispatch
 * fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "RecordingListener.h"
#include "net/Globals.h"
#include "net/JsonPayload.h"
#include "net/JsonReaders.h"
#include "net/MessageDecoders.h"
#include "net/TextCoding.h"

namespace Pawnloom {
namespace {

using Testing::RecordingListener;
using Strings = std::vector<std::string>;

// A missing integer reads as -1, one of the wrong type as 0, so callers can tell the two apart.
// Strings give "" in both cases, and a boolean is true only for the JSON value true, not for 1.
TEST(JsonReaders, ReadTopLevelMembersWithTheirDefaults) {
    const std::string payload =
        R"({"s":"text","n":42,"f":-7.9,"big":1e12,"small":-1e12,"t":true,"one":1,"S":"upper","str":"5",)"
        R"("dup":"first","dup":"second","nested":{"n":9}})";
    const JsonPayload json(payload);
    EXPECT_EQ(json.string("s"), "text");
    EXPECT_EQ(json.string("S"), "upper");
    EXPECT_EQ(json.string("n"), "");
    EXPECT_EQ(json.string("missing"), "");
    EXPECT_EQ(json.string("dup"), "first");
    EXPECT_EQ(json.integer("n"), 42);
    // Fractions are cut toward zero, so -7.9 gives -7 and not -8. Values beyond int, such as 1e12,
    // stop at its limits, because converting them directly would be undefined.
    EXPECT_EQ(json.integer("f"), -7);
    EXPECT_EQ(json.integer("big"), INT_MAX);
    EXPECT_EQ(json.integer("small"), INT_MIN);
    EXPECT_EQ(json.integer("str"), 0);
    EXPECT_EQ(json.integer("missing"), -1);
    EXPECT_EQ(json.integer("N"), -1);
    EXPECT_TRUE(json.boolean("t"));
    EXPECT_FALSE(json.boolean("one"));
    EXPECT_FALSE(json.boolean("missing"));
    // "nested" is present but an object, hence 0 and not -1; the 9 inside it is not searched for.
    EXPECT_EQ(json.integer("nested"), 0);
}

TEST(JsonReaders, PayloadThatIsNoObjectGivesDefaults) {
    // The fourth payload is cut off after a readable "n":4. It still reads as missing, since a
    // document counts only when it parses as a whole.
    for (const std::string payload : {"", "[1,2]", "\"x\"", "{\"n\":4", "nonsense"}) {
        const JsonPayload json(payload);
        EXPECT_FALSE(json.isObject()) << payload;
        EXPECT_EQ(json.integer("n"), -1) << payload;
        EXPECT_EQ(json.string("n"), "") << payload;
        EXPECT_EQ(json.arraySize("n"), 0) << payload;
    }
}

TEST(JsonReaders, ReadArrays) {
    const std::string payload =
        R"({"players":[{"playerid":"a","n":1},{"n":"x"}],"ints":[1,"2",3.5,null],"grid":[[1,2],"no",[]],)"
        R"("bools":[[true,1,false],[true]],"notArray":5})";
    EXPECT_EQ(getJSONArraySize("players", payload.data(), payload.size()), 2);
    EXPECT_EQ(getJSONArraySize("notArray", payload.data(), payload.size()), 0);
    EXPECT_EQ(getJSONStringFromArray("players", "playerid", 0, payload.data(), payload.size()), "a");
    EXPECT_EQ(getJSONStringFromArray("players", "playerid", 1, payload.data(), payload.size()), "");
    EXPECT_EQ(getJSONStringFromArray("players", "playerid", 2, payload.data(), payload.size()), "");
    EXPECT_EQ(getJSONStringFromArray("players", "playerid", -1, payload.data(), payload.size()), "");
    // The integer reader keeps the difference that strings lose: "x" at index 1 is the wrong type
    // and gives 0, while element 5 does not exist and gives -1.
    EXPECT_EQ(getJSONIntFromArray("players", "n", 0, payload.data(), payload.size()), 1);
    EXPECT_EQ(getJSONIntFromArray("players", "n", 1, payload.data(), payload.size()), 0);
    EXPECT_EQ(getJSONIntFromArray("players", "n", 5, payload.data(), payload.size()), -1);
    EXPECT_EQ(getJSONObjectArray("ints", payload.data(), payload.size()), (std::vector<int>{1, 0, 3, 0}));
    EXPECT_EQ(getJSONObjectArray("missing", payload.data(), payload.size()), std::vector<int>{});
    // A row that is no array becomes an empty row, so that later rows keep their index.
    EXPECT_EQ(getJSONObjectDoubleDimensionArray("grid", payload.data(), payload.size()),
              (std::vector<std::vector<int>>{{1, 2}, {}, {}}));
    EXPECT_EQ(getJSONObjectDoubleDimensionBoolArray("bools", payload.data(), payload.size()),
              (std::vector<std::vector<bool>>{{true, false, false}, {true}}));
    EXPECT_EQ(getJSONInt("notArray", payload.data(), payload.size()), 5);
    EXPECT_EQ(getJSONString("missing", payload.data(), payload.size()), "");
    EXPECT_FALSE(getJSONBool("notArray", payload.data(), payload.size()));
}

// Every text a decoder reads is valid UTF-8: one U+FFFD for each maximal invalid part, valid text as it is.
TEST(NetworkText, InvalidUtf8IsReplacedAndValidTextKept) {
    const std::string bad = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    };
    // How many replacements come out depends on how far a sequence could still be valid. E2 82
    // begins a real three-byte character, so the pair gives one; E0 80 can begin none, so E0, 80
    // and AF are replaced one by one.
    for (const Case& c : {
             Case{"Ravi", "Ravi"},
             Case{"R\xC3\xA4vi \xE2\x82\xAC \xF0\x9F\x8E\xB2", "R\xC3\xA4vi \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
             Case{"Rav\xFFi", "Rav" + bad + "i"},
             Case{"\x80\x80", bad + bad},                      // stray continuation bytes
             Case{"\xC0\xAF", bad + bad},                      // overlong
             Case{"\xE0\x80\xAF", bad + bad + bad},            // overlong three bytes
             Case{"\xED\xA0\x80", bad + bad + bad},            // a surrogate
             Case{"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
             Case{"\xE2\x82", bad},                            // cut short at the end
             Case{"\xE2\x82"
                  "A",
                  bad + "A"},  // cut short before a letter
             Case{"\xF0\x9F\x8E", bad},
         }) {
        EXPECT_EQ(validUtf8(c.in), c.out) << testing::PrintToString(c.in);
    }
    // The parser accepts the broken bytes and readText cleans them. Neither FF nor FE can be part
    // of a UTF-8 sequence, so two replacements appear.
    const JsonPayload payload("{\"name\":\"Rav\xFF\xFEi\",\"n\":3}");
    EXPECT_EQ(readText(payload, "name"), "Rav" + bad + bad + "i");
    EXPECT_EQ(readText(payload, "n"), "");
}

// Unlike integer(), a value past INT_MAX is not held at the limit: 2147483648 reads as -1, the
// same as a negative number, a wrong type or a missing member. A caller needs to check for -1
// only.
TEST(NetworkText, ACountIsAWholeNumberFromZeroUpOrReadsAsMissing) {
    const JsonPayload payload(
        R"({"ok":26000,"zero":0,"cut":7.9,"top":2147483647,"past":2147483648,"neg":-5,"text":"9","yes":true,)"
        R"("null":null,"list":[1]})");
    EXPECT_EQ(readCount(payload, "ok"), 26000);
    EXPECT_EQ(readCount(payload, "zero"), 0);
    EXPECT_EQ(readCount(payload, "cut"), 7);
    EXPECT_EQ(readCount(payload, "top"), 2147483647);
    for (const char* name : {"past", "neg", "text", "yes", "null", "list", "absent"})
        EXPECT_EQ(readCount(payload, name), -1) << name;
}

TEST(MessageHeader, ReadsKindTypeResultAndPayload) {
    // The numeric header fields are the character code less that of '0', which lets one character
    // go past 9: 'O' is 79 - 48 = 31. The payload type stays a character and the payload starts at
    // index 4.
    const response_struct reply = buildResponse("1O0x{\"a\":1}");
    EXPECT_EQ(reply.kind, 1);
    EXPECT_EQ(reply.requestType, 31);
    EXPECT_EQ(reply.result, 0);
    EXPECT_EQ(reply.payloadType, 'x');
    EXPECT_EQ(reply.payload, "{\"a\":1}");
    EXPECT_EQ(reply.payloadSize, 7);

    // ':' follows '9' in ASCII, so it stands for 58 - 48 = 10, and 'B' for 66 - 48 = 18.
    EXPECT_EQ(buildResponse("1:3 {}").requestType, 10);
    EXPECT_EQ(buildResponse("1:3 {}").result, 3);
    EXPECT_EQ(buildNotify("2B0 {}").updateType, 18);
    // A result byte below '0' is passed on as a negative code; bytes above 0x7f are read unsigned.
    EXPECT_EQ(buildResponse("12/ {}").result, -1);
    // With a signed char, 0xff would be -1 and give -49; read unsigned it gives 255 - 48 = 207.
    EXPECT_EQ(buildResponse("1\xff\x80 {}").requestType, 255 - 48);
    EXPECT_EQ(buildResponse("1\xff\x80 {}").result, 128 - 48);
    // A message shorter than its header has an empty payload; the size must not go below zero.
    EXPECT_EQ(buildNotify("2").payloadSize, 0);
}

// Drives the client's dispatch directly, as the receive step does, with no connection at all.
class Dispatch : public ::testing::Test {
  protected:
    // Session, account and player record outlive a client, so values from an earlier test would
    // otherwise show up here.
    void SetUp() override {
        QuillnetSessionID = 0;
        accountID.clear();
        playerref = {};
        listener.registerWith(client);
    }

    void reply(const std::string& message) { client.handleResponse(message); }
    void update(const std::string& message) { client.handleNotify(message); }

    Client client;
    RecordingListener listener;
};

// Members without the outer braces, so a test can join further ones in the same object.
const char RoomMembers[] =
    R"("roomid":"room-1","turntime":30,"minuser":2,"isactive":true,"maxuser":2,"privatecode":77)";

void expectRoom(const room_struct& room, const char* roomId, bool isActive = true) {
    EXPECT_EQ(room.roomId, roomId);
    EXPECT_EQ(room.turnTime, 30);
    EXPECT_EQ(room.minUsers, 2);
    EXPECT_EQ(room.isActive, isActive);
    EXPECT_EQ(room.maxUsers, 2);
    EXPECT_EQ(room.privateCode, 77);
}

// The two players differ in all ten members, so a value taken from the wrong element shows up.
const char TwoPlayers[] =
    R"("players":[{"playerid":"p1","playername":"Ann","playerimageurl":"i1","playercountry":"IN",)"
    R"("playersessionid":11,"playerfacebookid":"f1","playerscore":100,"playergamewin":2,"playergameplayed":5,)"
    R"("playerboxtype":1},{"playerid":"p2","playername":"Bob","playerimageurl":"i2","playercountry":"US",)"
    R"("playersessionid":12,"playerfacebookid":"f2","playerscore":200,"playergamewin":3,"playergameplayed":6,)"
    R"("playerboxtype":2}])";

TEST_F(Dispatch, LoginReplyFillsSessionAccountAndPlayerRecord) {
    reply(R"(1000{"playersessionid":777,"playerid":"acc-9","playerscore":4200,"playername":"Ann",)"
          R"("playerimageurl":"img","playergameplayed":12,"playergamewin":4,"playerfacebookid":"fb",)"
          R"("playercountry":"IN","playergameversion":"1.2","playerdevicetoken":"dt","playergamedesc":"d",)"
          R"("playergamepackage":"pkg","playergameplatform":"Android","playergametitle":"ludo",)"
          R"("ios_current_version":"3","ios_min_version":"2","android_current_version":"5",)"
          R"("android_min_version":"4","version_update_displaymsg":1,"version_update_msg":"update",)"
          R"("daily_bonus":500,"playerboxtype":3})");
    EXPECT_EQ(listener.calls, Strings{"onConnectDone(0)"});
    EXPECT_EQ(client.connectionState, StateConnected);
    EXPECT_EQ(QuillnetSessionID, 777);
    EXPECT_EQ(accountID, "acc-9");
    EXPECT_EQ(client.getScore(), 4200);
    EXPECT_EQ(playerref.playerId, "acc-9");
    EXPECT_EQ(playerref.name, "Ann");
    EXPECT_EQ(playerref.gamesPlayed, 12);
    EXPECT_EQ(playerref.gamesWon, 4);
    EXPECT_EQ(playerref.gamePackage, "pkg");
    EXPECT_EQ(playerref.iosMinVersion, "2");
    EXPECT_EQ(playerref.androidMinVersion, "4");
    EXPECT_EQ(playerref.versionUpdateDisplay, 1);
    EXPECT_EQ(playerref.versionUpdateMessage, "update");
    EXPECT_EQ(playerref.dailyBonus, 500);
    // latestVersion comes from "android_current_version" here, which is 5, and not from the iOS
    // one, which is 3. "playerboxtype" was sent as 3, but the login leaves the record's box type
    // at 0.
    EXPECT_EQ(playerref.latestVersion, "5");
    EXPECT_EQ(playerref.boxType, 0);
}

// Success depends on the header alone: an empty object still connects. The globals are overwritten
// with the readers' defaults, so the account set beforehand is lost and session and score become
// -1.
TEST_F(Dispatch, LoginReplyWithoutMembersTakesDefaults) {
    accountID = "from-connect";
    reply("1000{}");
    EXPECT_EQ(QuillnetSessionID, -1);
    EXPECT_EQ(accountID, "");
    EXPECT_EQ(playerref.score, -1);
    EXPECT_EQ(client.connectionState, StateConnected);
}

// A refusal writes none of the payload to the globals, even though it carries both ids.
TEST_F(Dispatch, RefusedLoginKeepsTheEarlierSession) {
    QuillnetSessionID = 55;
    accountID = "acc";
    client.connectionState = StateConnecting;
    reply(R"(1040{"playersessionid":9,"playerid":"other"})");
    EXPECT_EQ(listener.calls, Strings{"onConnectDone(4)"});
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_EQ(QuillnetSessionID, 55);
    EXPECT_EQ(accountID, "acc");
}

// Types 4 and 2 both end in onJoinRoomDone. The second message carries the same room, but its
// result 3 keeps the room from being read, and the listener gets an empty one with only the result
// set.
TEST_F(Dispatch, JoinRepliesReadTheRoomOnlyOnSuccess) {
    reply(std::string("1400{") + RoomMembers + "}");
    expectRoom(listener.lastRoom, "room-1");
    EXPECT_EQ(listener.lastRoom.result, 0);
    reply(std::string("1230{") + RoomMembers + "}");
    EXPECT_EQ(listener.lastRoom.roomId, "");
    EXPECT_EQ(listener.lastRoom.maxUsers, 0);
    EXPECT_EQ(listener.lastRoom.result, 3);
    EXPECT_EQ(listener.calls, (Strings{"onJoinRoomDone", "onJoinRoomDone"}));
}

// With result 4 the room has its id but not its other members, while the player is complete. The
// name comes from "username" here; "playername" is in the message to show that it is not used.
TEST_F(Dispatch, SubscribeReplyReadsThePlayerWhateverTheResult) {
    const std::string members = std::string(RoomMembers) +
                                R"(,"playerid":"p2","playersessionid":12,"username":"Bob","playername":"no",)"
                                R"("playerfacebookid":"f2","playervirtual":1,"playerimageurl":"i2",)"
                                R"("playercountry":"US","playerscore":200,"playerboxtype":2)";
    reply("1540{" + members + "}");
    ASSERT_EQ(listener.calls, Strings{"onSubscribeRoomDone"});
    EXPECT_EQ(listener.lastRoom.result, 4);
    EXPECT_EQ(listener.lastRoom.roomId, "room-1");
    EXPECT_EQ(listener.lastRoom.maxUsers, 0);
    const player_struct& player = listener.lastPlayer;
    EXPECT_EQ(player.playerId, "p2");
    EXPECT_EQ(player.sessionId, 12);
    EXPECT_EQ(player.name, "Bob");
    EXPECT_EQ(player.facebookId, "f2");
    EXPECT_EQ(player.isVirtual, 1);
    EXPECT_EQ(player.imageUrl, "i2");
    EXPECT_EQ(player.country, "US");
    EXPECT_EQ(player.score, 200);
    EXPECT_EQ(player.boxType, 2);

    reply("1500{" + members + "}");
    expectRoom(listener.lastRoom, "room-1");
}

// Unlike a join reply, this one is decoded in full although its result, 2, is not 0.
TEST_F(Dispatch, LiveRoomReplyCarriesTheServerResultAndAllPlayerMembers) {
    reply(std::string("1:20{") + RoomMembers + "," + TwoPlayers + "}");
    ASSERT_EQ(listener.calls, Strings{"onGetLiveRoomInfoDone"});
    const liveroom_struct& room = listener.lastLiveRoom;
    EXPECT_EQ(room.result, 2);
    expectRoom(room.room, "room-1");
    ASSERT_EQ(room.players.size(), 2u);
    const player_struct& bob = room.players[1];
    EXPECT_EQ(bob.playerId, "p2");
    EXPECT_EQ(bob.name, "Bob");
    EXPECT_EQ(bob.imageUrl, "i2");
    EXPECT_EQ(bob.country, "US");
    EXPECT_EQ(bob.sessionId, 12);
    EXPECT_EQ(bob.facebookId, "f2");
    EXPECT_EQ(bob.score, 200);
    EXPECT_EQ(bob.gamesWon, 3);
    EXPECT_EQ(bob.gamesPlayed, 6);
    EXPECT_EQ(bob.boxType, 2);
}

TEST_F(Dispatch, ResultOnlyRepliesReachTheirListeners) {
    reply("1300{\"result\":0}");
    reply("1810{\"result\":1}");
    reply("1970{\"result\":7}");
    EXPECT_EQ(listener.calls, (Strings{"onSendChatDone(0)", "onSendMoveDone(1)", "onStartGameDone(7)"}));
}

TEST_F(Dispatch, LastMoveTimeReplyReachesTheZoneListener) {
    // Type 31 ('O') is reported through onDeleteRoomDone. Result 6 does not stop the room from
    // being read, and "isactive":1 is no JSON boolean, so the room counts as inactive.
    reply(std::string("1O60{") + R"("roomid":"room-1","turntime":30,"minuser":2,"isactive":1,)" +
          R"("maxuser":2,"privatecode":77})");
    ASSERT_EQ(listener.calls, Strings{"onDeleteRoomDone"});
    expectRoom(listener.lastRoom, "room-1", false);
    EXPECT_EQ(listener.lastRoom.result, 6);
}

// The payload carries a session and a player id like a login reply, yet type 6 must leave the
// globals and the connection state alone.
TEST_F(Dispatch, RoomCreationReplyNeverTouchesTheLogin) {
    QuillnetSessionID = 31;
    accountID = "acc";
    client.connectionState = StateConnecting;
    reply(std::string("1600{") + RoomMembers + R"(,"playersessionid":99,"playerid":"x"})");
    EXPECT_EQ(listener.calls, Strings{"onCreateRoomDone"});
    expectRoom(listener.lastRoom, "room-1");
    EXPECT_EQ(QuillnetSessionID, 31);
    EXPECT_EQ(accountID, "acc");
    EXPECT_EQ(client.connectionState, StateConnecting);
}

TEST_F(Dispatch, RepliesWithoutAUseAreDropped) {
    for (const char* message : {"1=00{\"a\":1}", "1A00{\"a\":1}", "1P00{\"a\":1}", "1700{\"a\":1}"})
        reply(message);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(Dispatch, RoomUpdates) {
    update(std::string("2100{") + RoomMembers + "}");
    expectRoom(listener.lastRoom, "room-1");
    // Joining and leaving read "User" with a capital U. The message after this one has only
    // "user", so its callback comes with an empty name rather than not at all.
    update(std::string("2300{") + RoomMembers + R"(,"User":"Bob","user":"no"})");
    update(std::string("2600{") + RoomMembers + R"(,"user":"lower only"})");
    EXPECT_EQ(listener.calls, (Strings{"onRoomCreated", "onUserJoinedRoom(Bob)", "onUserLeftRoom()"}));
}

TEST_F(Dispatch, SignOutUpdate) {
    update(std::string("2200{") + RoomMembers + R"(,"leftuserplayerid":"p2","playername":"Bob",)" +
           R"("activeplayercount":1,"emptyturn":[0,3],)" + TwoPlayers + "}");
    ASSERT_EQ(listener.calls, Strings{"onSignOutFromRoomDone(p2,Bob,1)"});
    const liveroom_struct& room = listener.lastLiveRoom;
    // An update's room carries the update type as its result, here 2; the header's own result
    // character is 0.
    EXPECT_EQ(room.result, 2);
    expectRoom(room.room, "room-1");
    EXPECT_EQ(room.emptyTurn, (std::vector<int>{0, 3}));
    // The count of 1 is passed as the callback's third argument and is not copied into the struct.
    EXPECT_EQ(room.activePlayerCount, 0);
    ASSERT_EQ(room.players.size(), 2u);
    EXPECT_EQ(room.players[0].gamesPlayed, 5);
}

// An unreadable payload does not suppress the callback, so a listener has to cope with empty names
// and -1 for both numbers.
TEST_F(Dispatch, GameStartedUpdateWithAndWithoutMembers) {
    update(R"(2400{"id":"room-1","sender":"p1","nextturn":"p2","nextturnindex":1,"playersize":2})");
    update("2400not json");
    EXPECT_EQ(listener.calls, (Strings{"onGameStarted(p1,room-1,p2,1,2)", "onGameStarted(,,,-1,-1)"}));
}

TEST_F(Dispatch, LiveRoomStateUpdate) {
    update(std::string("2500{") + RoomMembers + "," + TwoPlayers +
           R"(,"activeplayercount":2,"score":[10,20],"box":[[1,2],[3]],"owner":[[0],[1,1]],)" +
           R"("boardh":[[true,false],[1]],"boardv":[[false],[true]]})");
    ASSERT_EQ(listener.calls, Strings{"onGetLiveRoomInfoDone"});
    const liveroom_struct& room = listener.lastLiveRoom;
    EXPECT_EQ(room.result, 5);
    EXPECT_EQ(room.activePlayerCount, 2);
    EXPECT_EQ(room.players.size(), 2u);
    EXPECT_EQ(room.score, (std::vector<int>{10, 20}));
    // Rows may differ in length and keep it; the grids are not padded to a rectangle.
    EXPECT_EQ(room.box, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_EQ(room.owner, (std::vector<std::vector<int>>{{0}, {1, 1}}));
    EXPECT_EQ(room.boardh, (std::vector<std::vector<bool>>{{true, false}, {false}}));
    EXPECT_EQ(room.boardv, (std::vector<std::vector<bool>>{{false}, {true}}));
}

TEST_F(Dispatch, ChatPauseAndResumeUpdates) {
    // Types 7 and 9 are chats, '>' and '?' are types 14 and 15. The last message sends
    // "isLobby":1, which is reported as false.
    update(R"(2700{"sender":"p2","chat":"psst"})");
    update(R"(2900{"chat":"hello","sender":"p2","sendername":"Bob"})");
    update(R"(2>00{"user":"p2","id":"room-1","isLobby":true})");
    update(R"(2?00{"user":"p2","id":"room-1","isLobby":1})");
    EXPECT_EQ(listener.calls, (Strings{"onPrivateChatReceived(p2,psst)", "onChatReceived",
                                       "onUserPaused(p2,room-1,true)", "onUserResumed(p2,room-1,false)"}));
    EXPECT_EQ(listener.lastChat.chat, "hello");
    EXPECT_EQ(listener.lastChat.sender, "p2");
    EXPECT_EQ(listener.lastChat.senderName, "Bob");
}

// Updates spell the member "movedata" while the client's own request sends "moveData". The payload
// holds both, so reading the wrong one would give "no".
TEST_F(Dispatch, MoveUpdateReadsTheLowerCaseMoveText) {
    update(R"(2800{"sender":"p1","nextturn":"p2","movedata":"1,6,0,0,1,1,0,0","moveData":"no","id":"room-1",)"
           R"("emptyturn":[0,1],"nextturnindex":1})");
    ASSERT_EQ(listener.calls, Strings{"onMoveCompleted"});
    const move_struct& move = listener.lastMove;
    EXPECT_EQ(move.sender, "p1");
    EXPECT_EQ(move.nextTurn, "p2");
    EXPECT_EQ(move.moveData, "1,6,0,0,1,1,0,0");
    EXPECT_EQ(move.roomId, "room-1");
    EXPECT_EQ(move.emptyTurn, (std::vector<int>{0, 1}));
    EXPECT_EQ(move.nextTurnIndex, 1);
}

// A move update whose payload is an array, or no JSON at all, still reaches the listener with default
// fields, and the client's log says why (by size and kind: a payload may hold a session id).
TEST_F(Dispatch, APayloadThatIsNoObjectIsReportedInTheClientsLog) {
    struct Case {
        std::string payload;
        std::string kind;
    };
    // The count of reported payloads is shared by the whole process, and earlier tests may have
    // used up the full reports, so it starts over here.
    JsonPayload::restartReports();
    for (const Case& c : {Case{"[\"sessionid\",9]", "an array"}, Case{"{\"sender\":", "not JSON"}}) {
        listener.calls.clear();
        testing::internal::CaptureStderr();
        update("2800" + c.payload);
        const std::string logged = testing::internal::GetCapturedStderr();
        ASSERT_EQ(listener.calls, Strings{"onMoveCompleted"}) << c.payload;
        EXPECT_EQ(listener.lastMove.sender, "") << c.payload;
        EXPECT_NE(logged.find("[net] a server payload of " + std::to_string(c.payload.size()) + " bytes is " +
                              c.kind + ", not a JSON object"),
                  std::string::npos)
            << logged;
        EXPECT_EQ(logged.find("sessionid"), std::string::npos) << "the payload itself is not logged";
    }
}

// After the first kReportedInFull lines a line only marks progress: 2500 bad updates add two such
// lines, one of them at 2000. The limit on lines must not limit callbacks, so all 2500 arrive.
TEST_F(Dispatch, AServerThatKeepsSendingThemDoesNotFillTheLog) {
    JsonPayload::restartReports();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2500; ++i) update("2800[]");
    const std::string logged = testing::internal::GetCapturedStderr();
    int lines = 0;
    for (std::size_t at = logged.find("[net] a server payload"); at != std::string::npos;
         at = logged.find("[net] a server payload", at + 1))
        ++lines;
    EXPECT_EQ(lines, static_cast<int>(JsonPayload::kReportedInFull) + 2);
    EXPECT_NE(logged.find("(2000 such payloads so far)"), std::string::npos);
    EXPECT_EQ(listener.calls.size(), 2500u) << "every update still reaches its listener";
}

// This update reads fewer members of a player: score and games played stay 0 although the message
// holds 200 and 6 for Bob.
TEST_F(Dispatch, SystemPlayerUpdateReadsTheReducedPlayerMembers) {
    update(std::string("2B00{") + RoomMembers + "," + TwoPlayers + "}");
    ASSERT_EQ(listener.calls, Strings{"onSystemPlayerCreated"});
    const liveroom_struct& room = listener.lastLiveRoom;
    EXPECT_EQ(room.result, 18);
    ASSERT_EQ(room.players.size(), 2u);
    EXPECT_EQ(room.players[1].playerId, "p2");
    EXPECT_EQ(room.players[1].boxType, 2);
    EXPECT_EQ(room.players[1].sessionId, 12);
    EXPECT_EQ(room.players[1].facebookId, "f2");
    EXPECT_EQ(room.players[1].score, 0);
    EXPECT_EQ(room.players[1].gamesPlayed, 0);
}

TEST_F(Dispatch, EmptyPlayersArrayStillReports) {
    update(std::string("2B00{") + RoomMembers + R"(,"players":[]})");
    ASSERT_EQ(listener.calls, Strings{"onSystemPlayerCreated"});
    EXPECT_TRUE(listener.lastLiveRoom.players.empty());
}

TEST_F(Dispatch, UnknownUpdatesAreDropped) {
    // Types 16, 0 and 207. The last literal is split because a hex escape takes in all hex digits
    // that follow, and "\xff00" would be one character out of range.
    for (const char* message : {"2@00{\"a\":1}", "2000{\"a\":1}",
                                "2\xff"
                                "00{}"})
        update(message);
    EXPECT_TRUE(listener.calls.empty());
}

// The recorder is still registered for rooms, yet the type 5 update does not reach it: without a
// notification listener an update is dropped whichever listener it would go to.
TEST_F(Dispatch, WithoutANotificationListenerEveryUpdateIsDropped) {
    client.setNotificationListener(nullptr);
    update(std::string("2200{") + RoomMembers + "}");
    update(std::string("2500{") + RoomMembers + "}");
    update(std::string("2B00{") + RoomMembers + "}");
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(Dispatch, WithoutARoomListenerRoomRepliesReachNobody) {
    client.setRoomRequestListener(nullptr);
    reply(std::string("1500{") + RoomMembers + "}");
    reply(std::string("1200{") + RoomMembers + "}");
    // A type 5 update is reported through the room listener, so together with the test above it
    // needs both registrations.
    update(std::string("2500{") + RoomMembers + "}");
    EXPECT_TRUE(listener.calls.empty());
}

// A scene that overrides only the connection reports, as the menu does.
struct MenuLikeScene final : ConnectionRequestListener, NotificationListener {
    std::vector<int> connects;
    void onConnectDone(int result) override { connects.push_back(result); }
};

// The client never owns a listener, and a scene cannot be deleted through one of its interfaces.
static_assert(!std::is_destructible_v<ConnectionRequestListener> &&
              !std::is_destructible_v<NotificationListener> && !std::is_destructible_v<RoomRequestListener> &&
              !std::is_destructible_v<ChatRequestListener> && !std::is_destructible_v<ZoneRequestListener> &&
              !std::is_destructible_v<TurnBasedRoomRequestListener>);

// The chat goes to an interface method the scene does not override, which must do nothing by
// default. The refusal has an empty object, so the 4 can only come from the header.
TEST(Listeners, OperationsNotOverriddenDoNothing) {
    Client client;
    MenuLikeScene scene;
    client.setConnectionRequestListener(&scene);
    client.setNotificationListener(&scene);
    client.handleNotify(R"(2900{"chat":"hello","sender":"p2","sendername":"Bob"})");
    client.handleResponse("1040{}");
    EXPECT_EQ(scene.connects, std::vector<int>{4});
}

// The recorder takes its slots first, then the other one replaces it for chat. Removal goes by who
// holds a slot, so the chat reply still arrives while the start-game reply and the disconnect find
// nobody.
TEST(Listeners, RemovingAnOwnerClearsOnlyItsOwnRegistrations) {
    Client client;
    RecordingListener mine;
    RecordingListener other;
    mine.registerWith(client);
    client.setChatRequestListener(&other);
    client.removeListeners(&mine);
    client.handleResponse("1300{\"result\":0}");
    client.handleResponse("1900{\"result\":0}");
    client.disconnect();
    EXPECT_TRUE(mine.calls.empty());
    EXPECT_EQ(other.calls, Strings{"onSendChatDone(0)"});
}

}  // namespace
}  // namespace Pawnloom
