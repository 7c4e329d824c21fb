#pragma once

namespace Pawnloom {

// Answers to chat requests. Every operation does nothing unless overridden; the destructor is protected so
// that nobody deletes a scene through this interface.
class ChatRequestListener {
  public:
    ChatRequestListener() = default;

    virtual void onSendChatDone(int /*result*/) {}
    virtual void onSendPrivateChatDone(int /*result*/) {}

  protected:
    ~ChatRequestListener() = default;
    ChatRequestListener(const ChatRequestListener&) = default;
    ChatRequestListener& operator=(const ChatRequestListener&) = default;
};

}  // namespace Pawnloom
