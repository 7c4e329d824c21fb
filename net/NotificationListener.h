#pragma once

#include <map>
#include <string>

#include "net/chat_struct.h"
#include "net/lobby_struct.h"
#include "net/move_struct.h"
#include "net/room_struct.h"

namespace Pawnloom {

// Updates the server pushes on its own. Every operation does nothing unless overridden; the destructor is
// protected so that nobody deletes a scene through this interface.
class NotificationListener {
  public:
    NotificationListener() = default;

    virtual void onRoomCreated(room_struct /*room*/) {}
    virtual void onRoomDestroyed(room_struct /*room*/) {}
    virtual void onUserLeftRoom(room_struct /*room*/, std::string /*user*/) {}
    virtual void onUserJoinedRoom(room_struct /*room*/, std::string /*user*/) {}
    virtual void onUserLeftLobby(lobby_struct /*lobby*/, std::string /*user*/) {}
    virtual void onUserJoinedLobby(lobby_struct /*lobby*/, std::string /*user*/) {}
    virtual void onChatReceived(chat_struct /*chat*/) {}
    virtual void onReuestHasSent(std::string /*message*/) {}
    virtual void onPrivateChatReceived(std::string /*sender*/, std::string /*message*/) {}
    virtual void onUpdatePeersReceived(unsigned char* /*data*/, int /*length*/, bool /*fromUdp*/) {}
    virtual void onUserChangeRoomProperty(room_struct /*room*/, std::string /*sender*/,
                                          std::map<std::string, std::string> /*properties*/,
                                          std::map<std::string, std::string> /*lockProperties*/) {}
    virtual void onUserPaused(std::string /*user*/, std::string /*locationId*/, bool /*isLobby*/) {}
    virtual void onUserResumed(std::string /*user*/, std::string /*locationId*/, bool /*isLobby*/) {}
    virtual void onGameStarted(std::string /*sender*/, std::string /*roomId*/, std::string /*nextTurn*/,
                               int /*nextTurnIndex*/, int /*playerSize*/) {}
    virtual void onGameStopped(std::string /*sender*/, std::string /*roomId*/) {}
    virtual void onMoveCompleted(move_struct /*move*/) {}

  protected:
    ~NotificationListener() = default;
    NotificationListener(const NotificationListener&) = default;
    NotificationListener& operator=(const NotificationListener&) = default;
};

}  // namespace Pawnloom
