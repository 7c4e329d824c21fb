#include <utility>

#include "net/Client.h"
#include "net/Globals.h"
#include "net/JsonPayload.h"
#include "net/MessageDecoders.h"
#include "net/wire/Keys.h"
#include "net/wire/RequestCode.h"
#include "net/wire/ResultCode.h"

namespace Pawnloom {

namespace key = wire::key;

namespace {

// A failed reply gives a room with nothing but its result set, so a listener must check result
// before it reads other fields. The result is written last, so the reply's code stands whatever
// buildRoomData stored.
room_struct roomOfReply(const response_struct& response, const JsonPayload& payload) {
    room_struct room;
    if (response.result == ResultOk) buildRoomData(room, payload);
    room.result = response.result;
    return room;
}

// Decodes whatever the result is, unlike roomOfReply, so after a failed reply the fields hold what
// the payload happened to carry, or defaults. For a notification the callers pass the update code
// as the result, since there is no request to have a result.
liveroom_struct liveRoomOf(const JsonPayload& payload, int result, PlayerMembers members) {
    liveroom_struct room;
    room.result = result;
    buildRoomData(room.room, payload);
    buildPlayers(room, payload, members);
    return room;
}

}  // namespace

void Client::handleResponse(std::string_view message) {
    const response_struct response = buildResponse(message);
    switch (response.requestType) {
        case RequestAuth:
            handleAuthResponse(response);
            return;
        case RequestCreateTurnRoom:
        // Answered as a zone reply: it ends in onDeleteRoomDone, not in a room listener's
        // callback.
        case RequestUpdateLastTimeInPlayer:
            handleZoneResponse(response.requestType, response);
            return;
        // Types that no handler knows also come through here and are ignored there.
        default:
            handleRoomResponse(response.requestType, response);
            return;
    }
}

void Client::handleAuthResponse(const response_struct& response) {
    if (response.result == ResultOk) {
        const JsonPayload payload(response.payload);
        const int session = payload.integer(key::playerSessionId);
        // A balance that is not a count leaves the one the login sent.
        if (const int score = readCount(payload, key::playerScore); score >= 0) score_ = score;
        accountID = readText(payload, key::playerId);
        buildLoginPlayer(playerref, payload);
        QuillnetSessionID = session;
        connectionState = StateConnected;
    } else {
        connectionState = StateDisconnected;
        destroySocket();
    }
    reportConnectDone(response.result);
}

void Client::handleRoomResponse(int type, const response_struct& response) {
    switch (type) {
        case RequestJoinRoom:
        case RequestJoinRoomInUserRange: {
            if (roomListener_ != nullptr)
                roomListener_->onJoinRoomDone(roomOfReply(response, JsonPayload(response.payload)));
            return;
        }
        case RequestSubscribeRoom: {
            if (roomListener_ == nullptr) return;
            const JsonPayload payload(response.payload);
            room_struct room = roomOfReply(response, payload);
            room.roomId = readText(payload, key::roomId);
            roomListener_->onSubscribeRoomDone(std::move(room), buildSubscribedPlayer(payload));
            return;
        }
        case RequestGetLiveRoomInfo: {
            if (roomListener_ == nullptr) return;
            // Listeners take their records by value: each is moved in, not copied.
            roomListener_->onGetLiveRoomInfoDone(
                liveRoomOf(JsonPayload(response.payload), response.result, PlayerMembers::Full));
            return;
        }
        case RequestSendChat:
            if (chatListener_ != nullptr) chatListener_->onSendChatDone(response.result);
            return;
        case RequestSendMove:
            if (turnListener_ != nullptr) turnListener_->onSendMoveDone(response.result);
            return;
        case RequestStartGame:
            if (turnListener_ != nullptr) turnListener_->onStartGameDone(response.result);
            return;
        default:
            return;
    }
}

void Client::handleZoneResponse(int type, const response_struct& response) {
    if (zoneListener_ == nullptr) return;
    const JsonPayload payload(response.payload);
    if (type == RequestUpdateLastTimeInPlayer) {
        room_struct room;
        // The room is decoded even when the reply failed, unlike the reply to a room creation
        // below.
        buildRoomData(room, payload);
        room.result = response.result;
        zoneListener_->onDeleteRoomDone(room);
    } else if (type == RequestCreateTurnRoom) {
        // Never a login: the answer to a room creation only describes the room.
        zoneListener_->onCreateRoomDone(roomOfReply(response, payload));
    }
}

// Without a notification listener every notification is dropped, including those that would go
// only to the room listener, such as UpdateLiveRoomState. A scene that wants live room updates
// must therefore register both.
void Client::handleNotify(std::string_view message) {
    if (notificationListener_ == nullptr) return;
    dispatchUpdate(buildNotify(message));
}

void Client::dispatchUpdate(const notify_struct& update) {
    NotificationListener* const notify = notificationListener_;
    const JsonPayload payload(update.payload);
    switch (update.updateType) {
        case UpdateRoomCreated: {
            room_struct room;
            buildRoomData(room, payload);
            notify->onRoomCreated(std::move(room));
            return;
        }
        case UpdateSignOutFromRoom: {
            if (roomListener_ == nullptr) return;
            liveroom_struct room = liveRoomOf(payload, UpdateSignOutFromRoom, PlayerMembers::Full);
            room.emptyTurn = payload.integerArray(key::emptyTurn);
            roomListener_->onSignOutFromRoomDone(std::move(room), readText(payload, key::leftUserPlayerId),
                                                 readText(payload, key::playerName),
                                                 payload.integer(key::activePlayerCount));
            return;
        }
        case UpdateUserJoinedRoom:
        case UpdateUserLeftRoom: {
            room_struct room;
            buildRoomData(room, payload);
            const std::string user = readText(payload, key::userCapitalised);
            if (update.updateType == UpdateUserJoinedRoom) {
                notify->onUserJoinedRoom(std::move(room), user);
            } else {
                notify->onUserLeftRoom(std::move(room), user);
            }
            return;
        }
        case UpdateGameStarted:
            notify->onGameStarted(readText(payload, key::sender), readText(payload, key::id),
                                  readText(payload, key::nextTurn), payload.integer(key::nextTurnIndex),
                                  payload.integer(key::playerSize));
            return;
        case UpdateLiveRoomState: {
            if (roomListener_ == nullptr) return;
            liveroom_struct room = liveRoomOf(payload, UpdateLiveRoomState, PlayerMembers::Full);
            room.activePlayerCount = payload.integer(key::activePlayerCount);
            room.score = payload.integerArray(key::score);
            room.box = payload.integerMatrix(key::box);
            room.owner = payload.integerMatrix(key::owner);
            room.boardh = payload.booleanMatrix(key::boardH);
            room.boardv = payload.booleanMatrix(key::boardV);
            roomListener_->onGetLiveRoomInfoDone(std::move(room));
            return;
        }
        case UpdatePrivateChat:
            notify->onPrivateChatReceived(readText(payload, key::sender), readText(payload, key::chat));
            return;
        case UpdateMoveCompleted:
            notify->onMoveCompleted(buildMoveEvent(payload));
            return;
        case UpdateRoomChat:
            notify->onChatReceived(buildChatEvent(payload));
            return;
        case UpdateUserPaused:
        case UpdateUserResumed: {
            const std::string user = readText(payload, key::user);
            const std::string id = readText(payload, key::id);
            const bool isLobby = payload.boolean(key::isLobby);
            if (update.updateType == UpdateUserPaused) {
                notify->onUserPaused(user, id, isLobby);
            } else {
                notify->onUserResumed(user, id, isLobby);
            }
            return;
        }
        case UpdateSystemPlayerCreated:
            if (roomListener_ != nullptr) {
                roomListener_->onSystemPlayerCreated(
                    liveRoomOf(payload, UpdateSystemPlayerCreated, PlayerMembers::Reduced));
            }
            return;
        default:
            return;
    }
}

}  // namespace Pawnloom
