#pragma once

namespace Pawnloom {

// Request codes as they travel in the first two bytes of a request frame; replies carry the same code as
// the single character '0' + code.
enum RequestCode : int {
    RequestAuth = 0,
    RequestJoinRoom = 2,
    RequestSendChat = 3,
    RequestJoinRoomInUserRange = 4,
    RequestSubscribeRoom = 5,
    RequestCreateTurnRoom = 6,
    RequestSendMove = 8,
    RequestStartGame = 9,
    RequestGetLiveRoomInfo = 10,
    RequestSignOut = 13,
    RequestUpdateScore = 17,
    RequestUpdateLastTimeInPlayer = 31,
    RequestCreateSystemPlayer = 32,
};

// Update types pushed by the server.
enum UpdateType : int {
    UpdateRoomCreated = 1,
    UpdateSignOutFromRoom = 2,
    UpdateUserJoinedRoom = 3,
    UpdateGameStarted = 4,
    UpdateLiveRoomState = 5,
    UpdateUserLeftRoom = 6,
    UpdatePrivateChat = 7,
    UpdateMoveCompleted = 8,
    UpdateRoomChat = 9,
    UpdateUserPaused = 14,
    UpdateUserResumed = 15,
    UpdateSystemPlayerCreated = 18,
};

}  // namespace Pawnloom
