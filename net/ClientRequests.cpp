/*
 * Turns the client calls of a scene into framed requests: RequestPayloads or
 * buildSystemPlayerInRoomRequest makes the JSON, and sendRequest wraps it with the request code
 * and the session id and hands it to the socket. None of the calls waits for a reply. Those
 * guarded by isConnected tell the matching listener of a refusal, if one is set, while those that
 * test only socket_ return silently when it is null. Only sendMove looks at whether the send
 * succeeded, and its failure changes the state that the isConnected calls depend on.
 */
#include "net/Client.h"
#include "net/Globals.h"
#include "net/LoginRequest.h"
#include "net/LoginSignature.h"
#include "net/RequestFrame.h"
#include "net/RequestPayloads.h"
#include "net/Socket.h"
#include "net/wire/RequestCode.h"
#include "net/wire/ResultCode.h"

namespace Pawnloom {

namespace {

constexpr std::size_t MaxChatBytes = 512;
constexpr char RequestNotSent[] = "Failed to sent request";

// Only the result is set here; the other fields stay as room_struct's own defaults leave them, so
// a listener should look at the result first.
room_struct refusedRoom() {
    room_struct room;
    room.result = ResultConnectionError;
    return room;
}

}  // namespace

// Both parts are needed: sendMove can move the state away from StateConnected while socket_ is
// still set.
bool Client::isConnected() const {
    return connectionState == StateConnected && socket_ != nullptr;
}

// False means there was no socket or sockSend reported failure. The session id is read at the
// moment of sending, so a request framed before login carries 0.
bool Client::sendRequest(int requestCode, const std::string& json) {
    if (socket_ == nullptr) return false;
    const std::string frame = RequestFrame::build(requestCode, QuillnetSessionID, json);
    return socket_->sockSend(frame.data(), frame.size());
}

void Client::joinRoomInUserRange(int minUsers, int maxUsers, bool maxPreferred, int goldenroom,
                                 int privatecode) {
    if (!isConnected()) {
        // The listener runs inside this call, before it returns, so a scene must be ready for the
        // answer as soon as it asks.
        if (roomListener_ != nullptr) roomListener_->onJoinRoomDone(refusedRoom());
        return;
    }
    sendRequest(RequestJoinRoomInUserRange, RequestPayloads::joinRoomInUserRange(
                                                minUsers, maxUsers, maxPreferred, goldenroom, privatecode));
}

void Client::joinRoom(const std::string& roomId, int goldenroom, int privatecode) {
    if (socket_ == nullptr) return;
    sendRequest(RequestJoinRoom, RequestPayloads::joinRoom(roomId, goldenroom, privatecode));
}

void Client::createTurnRoom(const std::string& roomName, const std::string& /*owner*/, int minUsers,
                            int maxUsers, int turnTime, int goldenroom, int privatecode) {
    if (socket_ == nullptr) return;
    sendRequest(RequestCreateTurnRoom, RequestPayloads::createTurnRoom(roomName, minUsers, maxUsers, turnTime,
                                                                       goldenroom, privatecode));
}

void Client::subscribeRoom(const std::string& roomId, const std::string& playerId) {
    if (!isConnected()) {
        // The refusal is carried by the room's result; the player is an empty placeholder that the
        // callback's signature requires.
        if (roomListener_ != nullptr) roomListener_->onSubscribeRoomDone(refusedRoom(), player_struct{});
        return;
    }
    sendRequest(RequestSubscribeRoom, RequestPayloads::subscribeRoom(roomId, playerId));
}

void Client::getLiveRoomInfo(const std::string& roomId) {
    if (socket_ == nullptr) return;
    sendRequest(RequestGetLiveRoomInfo, RequestPayloads::roomOnly(roomId));
}

void Client::createSystemPlayerInMyRoom(const player_struct& player, const std::string& roomId) {
    if (!isConnected()) {
        if (roomListener_ != nullptr) {
            // This callback takes a liveroom_struct, so refusedRoom cannot serve and the same
            // result is set by hand.
            liveroom_struct room;
            room.result = ResultConnectionError;
            roomListener_->onSystemPlayerCreated(room);
        }
        return;
    }
    // The timestamp is taken once and handed over, so the text in the payload and the text that is
    // signed are the same.
    sendRequest(RequestCreateSystemPlayer,
                buildSystemPlayerInRoomRequest(player, roomId, secretKey_, getODataUTCDateFilter(),
                                               RECOVERY_ALLOWANCE_TIME));
}

void Client::startGame(const std::string& roomId) {
    if (!isConnected()) {
        if (turnListener_ != nullptr) turnListener_->onStartGameDone(ResultConnectionError);
        return;
    }
    sendRequest(RequestStartGame, RequestPayloads::roomOnly(roomId));
}

void Client::sendMove(const std::string& moveData, const std::string& roomId,
                      const std::string& currentTurnPlayerId, const std::string& playerName) {
    if (!isConnected()) {
        if (turnListener_ != nullptr) turnListener_->onSendMoveDone(ResultConnectionError);
        return;
    }
    // After a failed send isConnected is false, so a following sendMove or startGame is answered
    // with ResultConnectionError. This failing call itself shows only in the state, not through
    // turnListener_.
    const bool sent = sendRequest(
        RequestSendMove, RequestPayloads::sendMove(moveData, roomId, currentTurnPlayerId, playerName));
    // A move that did not leave whole means the match can no longer be trusted to the connection; the scenes
    // see the state and stop sending.
    if (!sent) connectionState = StateDisconnecting;
}

void Client::updateLastTimeInPlayer(const std::string& playerId, const std::string& currentTurnPlayerId,
                                    const std::string& roomId) {
    if (!isConnected()) {
        if (notificationListener_ != nullptr) notificationListener_->onReuestHasSent(RequestNotSent);
        return;
    }
    sendRequest(RequestUpdateLastTimeInPlayer,
                RequestPayloads::updateLastTimeInPlayer(playerId, currentTurnPlayerId, roomId));
}

void Client::updatescoreOnserver(const std::string& playerId, int score, const std::string& roomId) {
    if (!isConnected()) {
        if (notificationListener_ != nullptr) notificationListener_->onReuestHasSent(RequestNotSent);
        return;
    }
    sendRequest(RequestUpdateScore, RequestPayloads::updateScore(playerId, score, roomId));
}

void Client::signOut(const std::string& playerId, const std::string& roomId, const std::string& playerName) {
    // Needs only the socket, not StateConnected, so a sign-out can still be attempted after a
    // failed move has set StateDisconnecting.
    if (socket_ == nullptr) return;
    sendRequest(RequestSignOut, RequestPayloads::signOut(playerId, roomId, playerName));
}

void Client::sendChat(const std::string& message) {
    if (socket_ == nullptr) return;
    // Counts bytes, not characters, and the limit itself is refused: 511 bytes pass, 512 give
    // ResultBadRequest.
    if (message.size() >= MaxChatBytes) {
        if (chatListener_ != nullptr) chatListener_->onSendChatDone(ResultBadRequest);
        return;
    }
    sendRequest(RequestSendChat, RequestPayloads::sendChat(message));
}

}  // namespace Pawnloom
