/*
 * Provides a test listener that turns callbacks into text a test can compare. registerWith hooks
 * one object up to a client for all six interfaces, so calls holds a single sequence across them,
 * in order of arrival. A callback that receives a record first stores it in the matching last
 * field, then adds its line to calls, and two of them finally run an optional hook. There is no
 * locking, so callbacks and the test's own reads must not overlap on different threads.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/Client.h"
#include "net/ClientListeners.h"

namespace Pawnloom::Testing {

// Listens on all six interfaces, as the match scene does, and writes down each call it receives with
// the records it was given.
class RecordingListener final : public ConnectionRequestListener,
                                public NotificationListener,
                                public RoomRequestListener,
                                public ChatRequestListener,
                                public ZoneRequestListener,
                                public TurnBasedRoomRequestListener {
  public:
    // The client is given the address of this object, so the object must outlive any callback the
    // client can still make.
    void registerWith(Client& client) { Pawnloom::setAllListeners(client, this); }

    void onConnectDone(int result) override {
        record("onConnectDone(" + std::to_string(result) + ")");
        // The hook runs after the call is written down, so whatever it sets off appears later in
        // calls. An empty std::function would throw when called, hence the check.
        if (afterConnectDone) afterConnectDone(result);
    }
    void onDisconnectDone(int result) override { record("onDisconnectDone(" + std::to_string(result) + ")"); }

    void onRoomCreated(room_struct room) override {
        lastRoom = room;
        record("onRoomCreated");
    }
    void onUserLeftRoom(room_struct room, std::string user) override {
        lastRoom = room;
        record("onUserLeftRoom(" + user + ")");
    }
    void onUserJoinedRoom(room_struct room, std::string user) override {
        lastRoom = room;
        record("onUserJoinedRoom(" + user + ")");
    }
    void onChatReceived(chat_struct chat) override {
        lastChat = chat;
        record("onChatReceived");
    }
    // The spelling is that of the interface, since override needs an exact match. Expected strings
    // in tests must use it too.
    void onReuestHasSent(std::string message) override { record("onReuestHasSent(" + message + ")"); }
    void onPrivateChatReceived(std::string sender, std::string message) override {
        record("onPrivateChatReceived(" + sender + "," + message + ")");
    }
    void onUserPaused(std::string user, std::string locationId, bool isLobby) override {
        // The parentheses are needed because + binds tighter than ?:. A lobby pause reads
        // "onUserPaused(Ann,r1,true)". Arguments are joined without escaping, so a comma inside
        // one looks like a separator.
        record("onUserPaused(" + user + "," + locationId + "," + (isLobby ? "true" : "false") + ")");
    }
    void onUserResumed(std::string user, std::string locationId, bool isLobby) override {
        record("onUserResumed(" + user + "," + locationId + "," + (isLobby ? "true" : "false") + ")");
    }
    void onGameStarted(std::string sender, std::string roomId, std::string nextTurn, int nextTurnIndex,
                       int playerSize) override {
        record("onGameStarted(" + sender + "," + roomId + "," + nextTurn + "," +
               std::to_string(nextTurnIndex) + "," + std::to_string(playerSize) + ")");
    }
    void onMoveCompleted(move_struct move) override {
        // The move is stored before the hook runs, so afterMove can read lastMove for the move
        // that triggered it.
        lastMove = move;
        record("onMoveCompleted");
        if (afterMove) afterMove();
    }

    void onSubscribeRoomDone(room_struct room, player_struct player) override {
        lastRoom = room;
        lastPlayer = player;
        record("onSubscribeRoomDone");
    }
    void onSignOutFromRoomDone(liveroom_struct room, std::string leftUserPlayerId, std::string playerName,
                               int activePlayerCount) override {
        // Only the three plain arguments go into the line. The room itself has to be checked
        // through lastLiveRoom.
        lastLiveRoom = room;
        record("onSignOutFromRoomDone(" + leftUserPlayerId + "," + playerName + "," +
               std::to_string(activePlayerCount) + ")");
    }
    void onJoinRoomDone(room_struct room) override {
        lastRoom = room;
        record("onJoinRoomDone");
    }
    void onGetLiveRoomInfoDone(liveroom_struct room) override {
        lastLiveRoom = room;
        record("onGetLiveRoomInfoDone");
    }
    void onSystemPlayerCreated(liveroom_struct room) override {
        lastLiveRoom = room;
        record("onSystemPlayerCreated");
    }

    void onSendChatDone(int result) override { record("onSendChatDone(" + std::to_string(result) + ")"); }

    void onCreateRoomDone(room_struct room) override {
        lastRoom = room;
        record("onCreateRoomDone");
    }
    void onDeleteRoomDone(room_struct room) override {
        lastRoom = room;
        record("onDeleteRoomDone");
    }

    void onStartGameDone(int result) override { record("onStartGameDone(" + std::to_string(result) + ")"); }
    void onSendMoveDone(int result) override { record("onSendMoveDone(" + std::to_string(result) + ")"); }

    std::vector<std::string> calls;
    // The last fields keep only the newest record, and several callbacks share lastRoom and
    // lastLiveRoom. A test that needs an earlier record must copy it before the next such
    // callback, for instance from a hook.
    room_struct lastRoom;
    player_struct lastPlayer;
    liveroom_struct lastLiveRoom;
    move_struct lastMove;
    chat_struct lastChat;
    // Both hooks start empty and are optional. They let a test act from inside a callback, such as
    // making a further request as soon as the connection result arrives.
    std::function<void(int)> afterConnectDone;
    std::function<void()> afterMove;

  private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace Pawnloom::Testing
