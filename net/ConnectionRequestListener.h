#pragma once

namespace Pawnloom {

// Reports of connecting and disconnecting. Every operation does nothing unless overridden. The destructor
// is protected: the client never owns a listener, and nobody deletes a scene through this interface.
class ConnectionRequestListener {
  public:
    ConnectionRequestListener() = default;

    virtual void onConnectDone(int /*result*/) {}
    virtual void onDisconnectDone(int /*result*/) {}
    virtual void onInitUDPDone(int /*result*/) {}

  protected:
    ~ConnectionRequestListener() = default;
    ConnectionRequestListener(const ConnectionRequestListener&) = default;
    ConnectionRequestListener& operator=(const ConnectionRequestListener&) = default;
};

}  // namespace Pawnloom
