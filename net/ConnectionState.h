#pragma once

namespace Pawnloom {

// Values of Client::connectionState, read directly by the scenes.
enum ConnectionState : int {
    StateConnected = 0,
    StateConnecting = 1,
    StateDisconnected = 2,
    StateDisconnecting = 3,
};

// Values of Client::socketState.
enum SocketState : int {
    SocketConnecting = 1,
    SocketConnected = 2,
    SocketFailed = 3,
};

}  // namespace Pawnloom
