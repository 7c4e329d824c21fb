#pragma once

#include "server/ServerMessage.h"

namespace standin {

// Where the game logic's answers go: the poll loop queues each message on its connection, paced, and
// closes connections once what was queued before the close is out.
class Outbox {
  public:
    virtual ~Outbox() = default;
    virtual void send(long long connection, const ServerMessage& message) = 0;
    virtual void closeAfterSending(long long connection) = 0;
    virtual void closeNow(long long connection) = 0;
};

}  // namespace standin
