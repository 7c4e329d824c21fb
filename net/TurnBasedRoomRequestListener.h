#pragma once

#include <vector>

#include "net/move_struct.h"

namespace Pawnloom {

// Answers about the game in a room. Every operation does nothing unless overridden; the destructor is
// protected so that nobody deletes a scene through this interface.
class TurnBasedRoomRequestListener {
  public:
    TurnBasedRoomRequestListener() = default;

    virtual void onStartGameDone(int /*result*/) {}
    virtual void onStopGameDone(int /*result*/) {}
    virtual void onSendMoveDone(int /*result*/) {}
    virtual void onGetMoveHistoryDone(int /*result*/, std::vector<move_struct> /*moves*/) {}

  protected:
    ~TurnBasedRoomRequestListener() = default;
    TurnBasedRoomRequestListener(const TurnBasedRoomRequestListener&) = default;
    TurnBasedRoomRequestListener& operator=(const TurnBasedRoomRequestListener&) = default;
};

}  // namespace Pawnloom
