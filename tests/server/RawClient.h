#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/LoginProfile.h"

namespace Pawnloom::Testing {

// One message the server sent, cut out of the byte stream by the test itself.
struct RawMessage {
    char kind = 0;
    int type = -1;
    int result = -1;
    std::string json;
    std::chrono::steady_clock::time_point arrived;
    // When the system took in the receive that brought its last byte (its own stamp, which no delay of the
    // test's thread in reading it moves).
    std::chrono::system_clock::time_point delivered;
    int read = 0;  // which receive brought its last byte
};

// A plain TCP client of the server: it writes exactly the bytes a test gives and cuts what comes back
// into messages with its own brace counter, keeping the time and the receive each one came in.
class RawClient {
  public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return descriptor_ >= 0; }
    bool send(std::string_view bytes);
    // The next message, waiting up to the timeout.
    std::optional<RawMessage> next(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    // True when the server closed the connection within the timeout (messages before the close are kept).
    bool waitForClose(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    // No message within the time.
    bool silentFor(std::chrono::milliseconds time);
    // Every byte received so far, and whether any came after a message's closing brace inside one read.
    const std::string& received() const { return all_; }
    void close();

    // The signed login; the session id of the reply, or 0.
    int logIn(const std::string& name, const std::string& playerId = "", const std::string& key = "",
              int score = 5000, bool registration = false);
    // The signed login of a profile the test filled in (the name, id, counters and flags it wants).
    int logIn(LoginProfile profile, const std::string& key = "");
    int session() const { return session_; }
    const std::string& playerId() const { return playerId_; }
    const RawMessage& loginReply() const { return loginReply_; }
    // A request frame with this connection's session.
    std::string frame(int code, std::string_view json) const;
    bool request(int code, std::string_view json) { return send(frame(code, json)); }
    // The next message of this kind and type, skipping others; nothing when none came in time.
    std::optional<RawMessage> expect(char kind, int type,
                                     std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

  private:
    bool receiveOnce(std::chrono::milliseconds timeout);
    bool cutMessage();

    int descriptor_ = -1;
    bool closedByServer_ = false;
    std::string pending_;
    std::string all_;
    std::vector<RawMessage> ready_;
    int reads_ = 0;
    std::chrono::system_clock::time_point lastDelivered_;
    int session_ = 0;
    std::string playerId_;
    RawMessage loginReply_;
};

}  // namespace Pawnloom::Testing
