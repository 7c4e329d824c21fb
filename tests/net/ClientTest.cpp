/*
 * Runs a real client against a scripted server on loopback and compares the bytes it sends, the
 * callbacks it makes and the state it ends in. Server data reaches the listener only in frames, so
 * a test sends from the server, pumps until a condition holds and then compares the recorded calls
 * in order. Refused requests are reported within the call itself, with no frame in between.
 * Session id and account are globals that the fixture resets, while the last two tests go through
 * the process-wide client instance and use no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientHarness.h"
#include "engine/core/Stage.h"
#include "net/JsonPayload.h"
#include "net/wire/ResultCode.h"

namespace Pawnloom {
namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

class ClientSession : public Testing::ClientHarness {};

TEST_F(ClientSession, SendsTheSignedLoginAndTakesTheReply) {
    startConnect();
    EXPECT_EQ(client.connectionState, StateConnecting);
    EXPECT_EQ(client.socketState, SocketConnecting);
    ASSERT_TRUE(server.waitForConnection());
    ASSERT_TRUE(pumpUntil([&] { return client.socketState == SocketConnected; }));
    // back() on an empty string is undefined, so bytes must have arrived before the next wait
    // looks at the last one.
    ASSERT_TRUE(server.waitForBytes(4));
    ASSERT_TRUE(pumpUntil([&] { return server.received().back() == '}'; }));

    const std::string login = server.received();
    ASSERT_EQ(login.substr(0, 5), "0000{");
    const JsonPayload json(login.substr(4));
    ASSERT_TRUE(json.isObject());
    EXPECT_EQ(json.string("userName"), "Ann");
    EXPECT_EQ(json.string("playerid"), "device-1");
    EXPECT_EQ(json.integer("isGuest"), 1);
    EXPECT_EQ(json.integer("playerboxtype"), 2);
    EXPECT_EQ(json.string("playergamepackage"), "com.example.game");
    const std::string signature = json.string("playersignature");
    // Percent-encoding turns one character into three, so taking off two for each '%' gives the
    // length before encoding: 34 characters with 3 escapes are 34 - 6 = 28. "%3D" is an encoded
    // '='.
    const auto escapes = static_cast<std::size_t>(std::count(signature.begin(), signature.end(), '%'));
    EXPECT_EQ(signature.size() - 2 * escapes, 28u);
    EXPECT_EQ(signature.substr(signature.size() - 3), "%3D");
    EXPECT_TRUE(listener.calls.empty());

    server.send(R"(1000{"playersessionid":321,"playerid":"acc-1","playerscore":7000})");
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls, Strings{"onConnectDone(0)"});
    EXPECT_EQ(client.connectionState, StateConnected);
    EXPECT_EQ(QuillnetSessionID, 321);
    EXPECT_EQ(accountID, "acc-1");
    EXPECT_EQ(client.getScore(), 7000);
}

TEST_F(ClientSession, RequestsCarryTheSessionOfTheLogin) {
    logIn(321);
    client.joinRoom("room-1", 1000, 0);
    client.sendMove("1,6,0,0,1,1,0,0", "room-1", "acc-1", "Ann");
    // A frame is four characters, the session id padded with spaces to ten, then the JSON, so 321
    // is followed by seven spaces. The frames follow one another with no separator.
    const std::string expected = R"(0200321       {"roomid":"room-1","goldenroom":1000,"privatecode":0})"
                                 R"(0800321       {"playername":"Ann","moveData":"1,6,0,0,1,1,0,0",)"
                                 R"("roomid":"room-1","currentturnplayerid":"acc-1"})";
    ASSERT_TRUE(pumpUntil([&] { return requestsAfterLogin().size() >= expected.size(); }));
    EXPECT_EQ(requestsAfterLogin(), expected);
}

// These requests need a finished login. The full call list at the end matters because lastRoom
// keeps its value between calls, so it alone could not show that subscribeRoom reported too.
TEST_F(ClientSession, ConnectionGuardedRequestsRefuseWithFiveWhenNotConnected) {
    client.joinRoomInUserRange(2, 2, true, 0, 0);
    EXPECT_EQ(listener.lastRoom.result, ResultConnectionError);
    client.subscribeRoom("room-1", "acc-1");
    EXPECT_EQ(listener.lastRoom.result, ResultConnectionError);
    EXPECT_EQ(listener.lastPlayer.playerId, "");
    client.createSystemPlayerInMyRoom(player_struct{}, "room-1");
    EXPECT_EQ(listener.lastLiveRoom.result, ResultConnectionError);
    client.startGame("room-1");
    client.sendMove("m", "room-1", "p", "Ann");
    client.updateLastTimeInPlayer("p", "q", "room-1");
    client.updatescoreOnserver("p", 10, "room-1");
    EXPECT_EQ(listener.calls,
              (Strings{"onJoinRoomDone", "onSubscribeRoomDone", "onSystemPlayerCreated", "onStartGameDone(5)",
                       "onSendMoveDone(5)", "onReuestHasSent(Failed to sent request)",
                       "onReuestHasSent(Failed to sent request)"}));
}

// Requests that only need a socket are dropped without a callback. The 600-character chat is over
// the length limit yet draws no onSendChatDone(4), so the socket is checked before the length.
TEST_F(ClientSession, SocketGuardedRequestsWithoutASocketDoNothing) {
    client.joinRoom("room-1", 0, 0);
    client.createTurnRoom("abc", "me", 2, 2, 30, 1000, 0);
    client.getLiveRoomInfo("room-1");
    client.signOut("p", "room-1", "Ann");
    client.sendChat(std::string(600, 'x'));
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(server.connections(), 0u);
}

// Code 4 covers both refusals. The second startConnect must leave the first attempt as it was, so
// the state is still connecting at the end.
TEST_F(ClientSession, ConnectIsRefusedForAnEmptyNameAndWhileASocketExists) {
    startConnect("");
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_FALSE(client.hasSocket());
    startConnect();
    startConnect();
    EXPECT_EQ(listener.calls, (Strings{"onConnectDone(4)", "onConnectDone(4)"}));
    EXPECT_EQ(client.connectionState, StateConnecting);
}

// Between the socket's connection and the login reply the session id is still 0, so the header
// carries "0" and nine spaces. startGame asks for the login and is refused with 5; joinRoom asks
// only for the socket and goes out.
TEST_F(ClientSession, BeforeTheLoginReplyOnlySocketGuardedRequestsAreSent) {
    startConnect();
    ASSERT_TRUE(pumpUntil([&] { return client.socketState == SocketConnected; }));
    client.startGame("room-1");
    client.joinRoom("room-1", 0, 5);
    EXPECT_EQ(listener.calls, Strings{"onStartGameDone(5)"});
    const std::string expected = R"(02000         {"roomid":"room-1","goldenroom":0,"privatecode":5})";
    ASSERT_TRUE(pumpUntil([&] { return requestsAfterLogin().size() >= expected.size(); }));
    EXPECT_EQ(requestsAfterLogin(), expected);
}

// The limit counts the chat text alone: 511 characters pass although their frame is 14 + 9 + 511 +
// 2 = 536 bytes long.
TEST_F(ClientSession, ChatOf512BytesIsRefusedAnd511AreSent) {
    logIn();
    client.sendChat(std::string(512, 'x'));
    EXPECT_EQ(listener.calls, (Strings{"onConnectDone(0)", "onSendChatDone(4)"}));
    client.sendChat(std::string(511, 'y'));
    const std::string expected = "0300321       {\"chat\":\"" + std::string(511, 'y') + "\"}";
    ASSERT_TRUE(pumpUntil([&] { return requestsAfterLogin().size() >= expected.size(); }));
    EXPECT_EQ(requestsAfterLogin(), expected);
}

TEST_F(ClientSession, MessageSplitOverThreeReadsIsReportedOnce) {
    logIn();
    const std::string pieces[] = {R"(2800{"sender":"p2","move)", R"(data":"1,6,0,0,1,1,0,0","id":"r",)",
                                  R"("emptyturn":[0,0],"nextturnindex":0})"};
    for (const std::string& piece : pieces) {
        server.send(piece);
        // One call is already recorded by logIn, hence the comparison with 1. After the first
        // piece pendingBytes() stays above zero, so for later pieces this wait ends at once and
        // the 20 ms of frames below give them time to arrive.
        ASSERT_TRUE(pumpUntil([&] { return client.pendingBytes() > 0 || listener.calls.size() > 1; }));
        pumpFor(20ms);
        if (&piece != &pieces[2]) {
            EXPECT_EQ(listener.calls.size(), 1u);
        }
    }
    ASSERT_TRUE(pumpUntil([&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.calls.back(), "onMoveCompleted");
    EXPECT_EQ(listener.lastMove.moveData, "1,6,0,0,1,1,0,0");
    EXPECT_FALSE(client.hasPendingData);
}

TEST_F(ClientSession, TwoMessagesInOneReadAndALineEndBothArrive) {
    logIn();
    server.send("2900{\"chat\":\"one\",\"sender\":\"p2\"}\r\n2900{\"chat\":\"two\",\"sender\":\"p2\"}\n");
    ASSERT_TRUE(pumpUntil([&] { return listener.calls.size() == 3; }));
    EXPECT_EQ(listener.lastChat.chat, "two");
    // The "\n" that ended the last read must not count as message content: header fields are read
    // by position, so a leftover line end would shift kind, type and result by one.
    server.send("1300{\"result\":0}");
    ASSERT_TRUE(pumpUntil([&] { return listener.calls.size() == 4; }));
    EXPECT_EQ(listener.calls.back(), "onSendChatDone(0)");
}

// The header's third character is the result, so 1040 refuses the login with 4. The client itself
// then closes the socket, and the server sees that close.
TEST_F(ClientSession, RefusedLoginClosesTheConnection) {
    startConnect();
    ASSERT_TRUE(pumpUntil([&] { return client.socketState == SocketConnected; }));
    server.send("1040{\"result\":4}");
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls, Strings{"onConnectDone(4)"});
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_FALSE(client.hasSocket());
    EXPECT_TRUE(server.waitForClose());
}

TEST_F(ClientSession, AnUnreachableServerIsReportedAndTheNextConnectIsAccepted) {
    const int closedPort = [] {
        Testing::ScriptServer gone;
        return gone.port();
    }();
    client.configure(configFor(closedPort));
    startConnect();
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls, Strings{"onConnectDone(5)"});
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_EQ(client.socketState, SocketFailed);
    EXPECT_FALSE(client.hasSocket());

    client.configure(configFor(server.port()));
    logIn();
    EXPECT_EQ(listener.calls, (Strings{"onConnectDone(5)", "onConnectDone(0)"}));
}

// Losing the server before the login reply counts as a failed connect, so the report is
// onConnectDone(5) and not onDisconnectDone.
TEST_F(ClientSession, AServerThatClosesBeforeTheLoginReplyFailsTheConnect) {
    startConnect();
    ASSERT_TRUE(server.waitForConnection());
    ASSERT_TRUE(pumpUntil([&] {
        const std::string login = server.received();
        return !login.empty() && login.back() == '}';
    }));
    server.drop();
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty(); }));
    pumpFor(20ms);
    EXPECT_EQ(listener.calls, Strings{"onConnectDone(5)"});
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_FALSE(client.hasSocket());
}

TEST_F(ClientSession, DisconnectClosesTheSocketAndStopsPolling) {
    logIn();
    client.disconnect();
    EXPECT_EQ(listener.calls, (Strings{"onConnectDone(0)", "onDisconnectDone(0)"}));
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_EQ(QuillnetSessionID, 0);
    EXPECT_TRUE(server.waitForClose());
    client.getLiveRoomInfo("room-1");
    client.disconnect();
    EXPECT_EQ(listener.calls.back(), "onDisconnectDone(0)");
    // After the close the server's record of this connection cannot grow, so an empty rest shows
    // that neither disconnect nor the request after it sent anything.
    EXPECT_EQ(requestsAfterLogin(), "");
}

TEST_F(ClientSession, ANewConnectionNeverStartsWithTheOldOnesLeftovers) {
    logIn();
    // The message stops inside a string. If those bytes outlived the disconnect, the next login
    // reply would be read as the rest of that string.
    server.send(R"(2800{"sender":"old","movedata":"1)");
    ASSERT_TRUE(pumpUntil([&] { return client.hasPendingData; }));
    client.disconnect();
    EXPECT_FALSE(client.hasPendingData);
    logIn(400, 1);
    server.send(R"(2900{"chat":"fresh","sender":"p2"})", 1);
    ASSERT_TRUE(pumpUntil([&] { return listener.calls.back() == "onChatReceived"; }));
    EXPECT_EQ(listener.calls,
              (Strings{"onConnectDone(0)", "onDisconnectDone(0)", "onConnectDone(0)", "onChatReceived"}));
    EXPECT_EQ(listener.lastChat.chat, "fresh");
}

TEST_F(ClientSession, ListenerMayDisconnectAndReconnectFromItsCallback) {
    logIn();
    // Runs inside the client's own dispatch, so the connection is replaced while the second move
    // of the same read is still waiting.
    listener.afterMove = [&] {
        listener.afterMove = nullptr;
        client.disconnect();
        startConnect();
    };
    // The second move belongs to the connection the listener closed and is never reported.
    server.send(R"(2800{"sender":"a","movedata":"x"}2800{"sender":"b","movedata":"y"})");
    ASSERT_TRUE(pumpUntil([&] { return server.connections() == 2; }));
    ASSERT_TRUE(pumpUntil([&] { return client.socketState == SocketConnected; }));
    EXPECT_EQ(listener.calls, (Strings{"onConnectDone(0)", "onMoveCompleted", "onDisconnectDone(0)"}));
    EXPECT_EQ(listener.lastMove.sender, "a");
    EXPECT_TRUE(server.waitForClose(0));
    ASSERT_TRUE(pumpUntil([&] { return !server.received(1).empty() && server.received(1).back() == '}'; }));
    EXPECT_EQ(server.received(1).substr(0, 4), "0000");
}

// What the server sent before it went is still reported, then the loss, once.
TEST_F(ClientSession, AServerThatVanishesIsReportedAfterItsLastMessage) {
    logIn();
    server.send(R"(2900{"chat":"bye","sender":"p2","sendername":"Bob"})");
    ASSERT_TRUE(pumpUntil([&] { return listener.calls.back() == "onChatReceived"; }));
    server.drop();
    ASSERT_TRUE(pumpUntil([&] { return listener.calls.size() == 3; }));
    pumpFor(20ms);
    EXPECT_EQ(listener.calls, (Strings{"onConnectDone(0)", "onChatReceived", "onDisconnectDone(5)"}));
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_EQ(QuillnetSessionID, 0);
    EXPECT_FALSE(client.hasSocket());
    client.startGame("room-1");
    EXPECT_EQ(listener.calls.back(), "onStartGameDone(5)");
}

TEST_F(ClientSession, ServerThatVanishesWhileTheClientKeepsSending) {
    logIn();
    server.drop();
    ASSERT_TRUE(server.waitForClose());
    // Without MSG_NOSIGNAL the first send into the reset connection would end the test program. The sends
    // find the connection gone before any read does; the loss is reported once, at the next frame.
    for (int i = 0; i < 200 && client.connectionState == StateConnected; ++i) {
        // No frame runs in this loop, so nothing may be reported from it: a failed sendMove must
        // not add onSendMoveDone(5) to the list checked below.
        client.sendChat("still there?");
        client.sendMove("m", "room-1", "acc-1", "Ann");
        std::this_thread::sleep_for(1ms);
    }
    pumpFor(20ms);
    EXPECT_EQ(listener.calls, (Strings{"onConnectDone(0)", "onDisconnectDone(5)"}));
    EXPECT_EQ(client.connectionState, StateDisconnected);
    EXPECT_FALSE(client.hasSocket());
}

// Expects a process in which neither a stage nor a client instance exists yet, so it must run
// before the other test of this suite, which creates both. gtest keeps the order of definition
// unless told to shuffle.
TEST(ClientInstance, InitializeCreatesOneClientFromTheConfiguration) {
    ASSERT_EQ(engine::Stage::currentOrNull(), nullptr);
    ClientConfig config;
    config.host = "game.example";
    config.port = 4100;
    Client::setConfiguration(config);
    EXPECT_EQ(Client::getInstance(), nullptr);
    Client::initialize("");
    Client* first = Client::getInstance();
    ASSERT_NE(first, nullptr);
    Client::initialize("");
    EXPECT_EQ(Client::getInstance(), first);
    EXPECT_EQ(first->getHost(), "game.example");
    EXPECT_EQ(first->getPort(), 4100);
    EXPECT_EQ(first->connectionState, StateDisconnected);
}

}  // namespace
}  // namespace Pawnloom

namespace Pawnloom {
namespace {

// Only stage.advance drives the client here; update is never called directly. A null parent shows
// that it runs without belonging to a scene.
TEST(ClientInstance, TheStageRunsTheClientsUpdateOutsideEveryScene) {
    engine::Stage stage;
    Client::initialize("");
    Client* client = Client::getInstance();
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->isRunning());
    EXPECT_EQ(client->parent(), nullptr);

    Testing::ScriptServer server;
    ClientConfig config;
    config.port = server.port();
    // The client was created above, so the new port has to reach an existing instance for connect
    // to find this server.
    Client::setConfiguration(config);
    client->connect("Ann", "", "", 0, "acc", false, true, 0, 0, 0, 0, "", "1.0.0", "IN");
    ASSERT_TRUE(server.waitForConnection());
    for (int frame = 0; frame < 600 && server.received().empty(); ++frame) {
        stage.advance(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.send(R"(1000{"playersessionid":5,"playerid":"acc"})");
    for (int frame = 0; frame < 600 && client->connectionState != StateConnected; ++frame) {
        stage.advance(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client->connectionState, StateConnected);
    // The instance is not owned by this test, but the stage and the server are, so the connection
    // is closed while both still exist.
    client->disconnect();
}

}  // namespace
}  // namespace Pawnloom
