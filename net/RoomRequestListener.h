#pragma once

#include <string>

#include "net/liveroom_struct.h"
#include "net/player_struct.h"
#include "net/room_struct.h"
#include "net/top10users_struct.h"

namespace Pawnloom {

// Answers about rooms. Every operation does nothing unless overridden; the destructor is protected so that
// nobody deletes a scene through this interface.
class RoomRequestListener {
  public:
    RoomRequestListener() = default;

    virtual void onSubscribeRoomDone(room_struct /*room*/, player_struct /*player*/) {}
    virtual void onSignOutFromRoomDone(liveroom_struct /*room*/, std::string /*leftUserPlayerId*/,
                                       std::string /*playerName*/, int /*activePlayerCount*/) {}
    virtual void onUnsubscribeRoomDone(room_struct /*room*/) {}
    virtual void onJoinRoomDone(room_struct /*room*/) {}
    virtual void onLeaveRoomDone(room_struct /*room*/) {}
    virtual void onGetLiveRoomInfoDone(liveroom_struct /*room*/) {}
    virtual void onSystemPlayerCreated(liveroom_struct /*room*/) {}
    virtual void onSetCustomRoomDataDone(liveroom_struct /*room*/) {}
    virtual void onUpdatePropertyDone(liveroom_struct /*room*/) {}
    virtual void onLockPropertiesDone(int /*result*/) {}
    virtual void onUnlockPropertiesDone(int /*result*/) {}
    virtual void onTopTenPlayersReceived(top10users_struct /*players*/) {}

  protected:
    ~RoomRequestListener() = default;
    RoomRequestListener(const RoomRequestListener&) = default;
    RoomRequestListener& operator=(const RoomRequestListener&) = default;
};

}  // namespace Pawnloom
