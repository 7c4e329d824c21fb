#pragma once

#include "net/liveresult_struct.h"
#include "net/liveuser_struct.h"
#include "net/matchedroom_struct.h"
#include "net/room_struct.h"

namespace Pawnloom {

// Answers about the server's rooms as a whole. Every operation does nothing unless overridden; the
// destructor is protected so that nobody deletes a scene through this interface.
class ZoneRequestListener {
  public:
    ZoneRequestListener() = default;

    virtual void onCreateRoomDone(room_struct /*room*/) {}
    virtual void onDeleteRoomDone(room_struct /*room*/) {}
    virtual void onGetAllRoomsDone(liveresult_struct /*result*/) {}
    virtual void onGetOnlineUsersDone(liveresult_struct /*result*/) {}
    virtual void onGetLiveUserInfoDone(liveuser_struct /*user*/) {}
    virtual void onSetCustomUserInfoDone(liveuser_struct /*user*/) {}
    virtual void onGetMatchedRoomsDone(matchedroom_struct /*rooms*/) {}

  protected:
    ~ZoneRequestListener() = default;
    ZoneRequestListener(const ZoneRequestListener&) = default;
    ZoneRequestListener& operator=(const ZoneRequestListener&) = default;
};

}  // namespace Pawnloom
