#pragma once

#include "net/Client.h"

namespace Pawnloom {

// Makes LISTENER the client's listener on all six interfaces: what a scene that speaks the whole protocol
// does when it takes the client over from the one before it.
template <class Listener>
void setAllListeners(Client& client, Listener* listener) {
    client.setConnectionRequestListener(listener);
    client.setNotificationListener(listener);
    client.setRoomRequestListener(listener);
    client.setChatRequestListener(listener);
    client.setZoneRequestListener(listener);
    client.setTurnBasedRoomRequestListener(listener);
}

// Leaves the client with no listener at all, whoever was registered.
inline void clearAllListeners(Client& client) {
    client.setConnectionRequestListener(nullptr);
    client.setNotificationListener(nullptr);
    client.setRoomRequestListener(nullptr);
    client.setChatRequestListener(nullptr);
    client.setZoneRequestListener(nullptr);
    client.setTurnBasedRoomRequestListener(nullptr);
}

}  // namespace Pawnloom
