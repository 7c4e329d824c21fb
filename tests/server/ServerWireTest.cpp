#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <array>
#include <string>
#include <thread>

#include "RawClient.h"
#include "RequestJson.h"
#include "ServerSteps.h"
#include "net/JsonPayload.h"
#include "net/LoginSignature.h"
#include "net/RequestFrame.h"
#include "tests/support/StandInServer.h"

namespace Pawnloom::Testing {
namespace {

using namespace std::chrono_literals;

// The kind of each member of the login reply, as the client reads it.
enum class Kind { Text, Number };

TEST(ServerLogin, ReplyCarriesEveryMemberWithItsType) {
    StandInServer server;
    RawClient client(server.port());
    ASSERT_GT(client.logIn("Ann", "", "", 7000), 0);
    const RawMessage& reply = client.loginReply();
    EXPECT_EQ(reply.kind, '1');
    EXPECT_EQ(reply.type, 0);
    EXPECT_EQ(reply.result, 0);
    // The raw text is checked besides the parsed fields: kind '1', then zeros for type and result.
    EXPECT_EQ(client.received().substr(0, 4), "1000");
    EXPECT_EQ(client.received().back(), '}');

    // The count must match the rows: one row too many does not compile, while one too few leaves a
    // null name at the end of the array.
    const std::array<std::pair<const char*, Kind>, 22> members{{
        {"playersessionid", Kind::Number},   {"playerid", Kind::Text},
        {"playerscore", Kind::Number},       {"playername", Kind::Text},
        {"playerimageurl", Kind::Text},      {"playergameplayed", Kind::Number},
        {"playergamewin", Kind::Number},     {"playerfacebookid", Kind::Text},
        {"playercountry", Kind::Text},       {"playergameversion", Kind::Text},
        {"playerdevicetoken", Kind::Text},   {"playergamedesc", Kind::Text},
        {"playergamepackage", Kind::Text},   {"playergameplatform", Kind::Text},
        {"playergametitle", Kind::Text},     {"ios_current_version", Kind::Text},
        {"ios_min_version", Kind::Text},     {"android_current_version", Kind::Text},
        {"android_min_version", Kind::Text}, {"version_update_displaymsg", Kind::Number},
        {"version_update_msg", Kind::Text},  {"daily_bonus", Kind::Number},
    }};
    cJSON* root = cJSON_Parse(reply.json.c_str());
    ASSERT_NE(root, nullptr);
    for (const auto& [name, kind] : members) {
        // The lookup is case-sensitive, so a member spelled with other capitals counts as missing.
        const cJSON* member = cJSON_GetObjectItemCaseSensitive(root, name);
        ASSERT_NE(member, nullptr) << name;
        EXPECT_TRUE(kind == Kind::Text ? cJSON_IsString(member) : cJSON_IsNumber(member)) << name;
    }
    cJSON_Delete(root);

    const JsonPayload json(reply.json);
    EXPECT_GT(json.integer("playersessionid"), 0);
    EXPECT_GE(json.string("playerid").size(), 3u);
    EXPECT_EQ(json.integer("playerscore"), 7000);
    EXPECT_EQ(json.string("playername"), "Ann");
}

TEST(ServerLogin, BadSignatureGetsResultFourAndTheConnectionCloses) {
    auto options = StandInServer::testOptions();
    options.key = "server-key";
    StandInServer server(options);
    RawClient wrong(server.port());
    EXPECT_EQ(wrong.logIn("Ann", "", "another-key"), 0);
    EXPECT_EQ(wrong.loginReply().type, 0);
    EXPECT_EQ(wrong.loginReply().result, 4);
    // The whole JSON is compared, so a refused login may not give away a session or any player
    // member.
    EXPECT_EQ(wrong.loginReply().json, R"({"result":4})");
    EXPECT_TRUE(wrong.waitForClose());

    // The same server takes the right key afterwards, so it was the key that caused the refusal
    // and the server still accepts logins.
    RawClient right(server.port());
    EXPECT_GT(right.logIn("Ann", "", "server-key"), 0);
}

TEST(ServerLogin, SessionIdsAreUniqueAndPlayersKeepTheirIdAndBalance) {
    StandInServer server;
    RawClient first(server.port());
    ASSERT_GT(first.logIn("Ann", "", "", 9000), 0);
    const std::string id = first.playerId();
    // This moves the balance from the 9000 of the login to 4321, the value the next login must
    // find.
    first.request(17, R"({"playerid":")" + id + R"(","roomid":"","score":4321})");
    first.close();

    RawClient again(server.port());
    // The balance the device claims at login does not replace the server's.
    ASSERT_GT(again.logIn("Ann", id, "", 100), 0);
    const JsonPayload reply(again.loginReply().json);
    EXPECT_EQ(reply.string("playerid"), id);
    EXPECT_EQ(reply.integer("playerscore"), 4321);
    // A session number belongs to one login, not to the player, so coming back under the same id
    // still yields a new one.
    EXPECT_NE(again.session(), first.session());

    RawClient stranger(server.port());
    // The server never issued "ab", so it must not adopt it: Bob gets a fresh id, and not Ann's
    // either.
    ASSERT_GT(stranger.logIn("Bob", "ab"), 0);
    EXPECT_NE(stranger.playerId(), "ab");
    EXPECT_NE(stranger.playerId(), id);
}

TEST(ServerLogin, ASecondLoginOfOnePlayerClosesTheOlderSession) {
    StandInServer server;
    RawClient older(server.port());
    ASSERT_GT(older.logIn("Ann"), 0);
    RawClient newer(server.port());
    // Passing the older client's player id is what makes both connections claim the same player.
    ASSERT_GT(newer.logIn("Ann", older.playerId()), 0);
    EXPECT_TRUE(older.waitForClose());
    // Closing the older session must not take the player's new one with it, so the newer client
    // still has to get a room.
    newer.request(6, createRoomJson());
    EXPECT_TRUE(newer.expect('2', 1).has_value());
}

TEST(ServerLogin, ALongComputerNameIsCutBetweenCharacters) {
    StandInServer server;
    RawClient ann(server.port());
    ASSERT_GT(ann.logIn("Ann"), 0);
    const std::string room = openRoom(ann);
    // A two-byte character across the 128-byte limit goes whole.
    const std::string longName = std::string(127, 'a') +
                                 "\xC3\xA9"
                                 "b";
    // Ann's connection asks for Mina to be seated. The signature covers the same timestamp and
    // user name as the JSON, so a change to either must be made in both places.
    ann.request(32, R"({"userName":"Mina","playertimestamp":"1","playersignature":")" +
                        buildSignature("1", "Mina", "") + R"(","roomid":")" + room + R"(","playername":")" +
                        longName + R"(","playerscore":25000,"playerboxtype":0})");
    const auto seated = ann.expect('1', 5);
    ASSERT_TRUE(seated);
    // The name has 127 + 2 + 1 = 130 bytes, and a plain cut at 128 would leave half a character.
    // The final "b" would fit in the byte that is freed, so its absence shows that the name ends
    // at the cut instead of skipping one character.
    EXPECT_EQ(JsonPayload(seated->json).string("username"), std::string(127, 'a'));
}

TEST(ServerFrames, FramesBeforeTheLoginAndForeignSessionsAreDropped) {
    StandInServer server;
    RawClient client(server.port());
    // Written by hand because there is no session yet: 123 is a made-up number, padded with
    // spaces.
    client.send("0600123       " + createRoomJson());
    EXPECT_TRUE(client.silentFor(200ms));
    ASSERT_GT(client.logIn("Ann"), 0);
    // One above the client's own number is a session this connection does not hold.
    client.send(RequestFrame::build(6, client.session() + 1, createRoomJson()));
    EXPECT_TRUE(client.silentFor(200ms));
    // The same JSON under the right session is answered, so the silence before was due to the
    // session and the connection survived both dropped frames.
    client.request(6, createRoomJson());
    const auto created = client.expect('2', 1);
    ASSERT_TRUE(created.has_value());
    EXPECT_FALSE(JsonPayload(created->json).string("roomid").empty());
}

TEST(ServerFrames, ACoalescedPairAndAFrameSplitOverThreeReadsAreEachHandledOnce) {
    StandInServer server;
    RawClient client(server.port());
    ASSERT_GT(client.logIn("Ann"), 0);
    // Both frames go out in one send, so the server may find them in a single read and has to
    // split them itself.
    ASSERT_TRUE(client.send(client.frame(6, createRoomJson()) + client.frame(6, createRoomJson())));
    const auto first = client.expect('2', 1);
    const auto second = client.expect('2', 1);
    ASSERT_TRUE(first && second);
    // Different rooms prove that two requests were carried out, not one answered twice.
    EXPECT_NE(JsonPayload(first->json).string("roomid"), JsonPayload(second->json).string("roomid"));

    const std::string frame = client.frame(6, createRoomJson());
    // Cut inside the session field, inside a string and just before the closing brace.
    for (const auto& part : {frame.substr(0, 7), frame.substr(7, 20), frame.substr(27)}) {
        ASSERT_TRUE(client.send(part));
        // The pause lets the server read each piece by itself; without it the pieces could arrive
        // joined and the test would prove nothing about split frames.
        std::this_thread::sleep_for(30ms);
    }
    EXPECT_TRUE(client.expect('2', 1).has_value());
    // Silence after the one answer shows that no piece was taken for a further request.
    EXPECT_TRUE(client.silentFor(150ms));
}

TEST(ServerFrames, AnOversizedFrameClosesOnlyItsConnection) {
    StandInServer server;
    RawClient bystander(server.port());
    ASSERT_GT(bystander.logIn("Bob"), 0);
    RawClient flooder(server.port());
    ASSERT_GT(flooder.logIn("Ann"), 0);
    // The chat text alone is 70 * 1024 = 71,680 bytes.
    const std::string huge = flooder.frame(3, R"({"chat":")" + std::string(70 * 1024, 'x') + "\"}");
    // The result is not checked, since the server may close the connection while bytes are still
    // on their way.
    flooder.send(huge);
    EXPECT_TRUE(flooder.waitForClose());

    bystander.request(6, createRoomJson());
    EXPECT_TRUE(bystander.expect('2', 1).has_value());
}

TEST(ServerFrames, AFrameWithoutItsJsonClosesTheConnection) {
    StandInServer server;
    RawClient client(server.port());
    ASSERT_GT(client.logIn("Ann"), 0);
    // The session is the client's own, so the frame is not just dropped as a foreign one; "oops"
    // stands where the JSON should open.
    client.send("0600" + std::to_string(client.session()) + std::string(10, ' ') + "oops");
    EXPECT_TRUE(client.waitForClose());
}

TEST(ServerPacing, MessagesToOneConnectionComeOneAReadAtLeastThePaceApart) {
    auto options = StandInServer::testOptions();
    options.paceMs = 60;
    StandInServer server(options);
    RawClient client(server.port());
    ASSERT_GT(client.logIn("Ann"), 0);
    // Two answers at once: the room created, then the chat's reply.
    client.send(client.frame(6, createRoomJson()) + client.frame(3, R"({"chat":"hi"})"));
    const auto created = client.next();
    const auto chat = client.next();
    ASSERT_TRUE(created && chat);
    // Different read numbers mean that the two messages did not reach the client joined together.
    EXPECT_NE(created->read, chat->read);
    // The bound is 50 ms for a pace of 60: if the client notices the first message a few
    // milliseconds late, the measured gap shrinks by as much.
    EXPECT_GE(chat->delivered - created->delivered, 50ms);
}

}  // namespace
}  // namespace Pawnloom::Testing
