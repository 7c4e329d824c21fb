#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/LoginProfile.h"

namespace Pawnloom {

// One connect worker: it resolves the host, opens the TCP connection (blocking, on its own thread) and sends
// the login, working only on its own copies and on this shared record. The login is built and signed on the
// worker once the connection stands, so its timestamp is the time it is sent, however long the connect took.
// The main thread polls the outcome and takes the descriptor over; after cancel, a worker that finishes
// closes its descriptor and touches nothing else.
class ConnectAttempt : public std::enable_shared_from_this<ConnectAttempt> {
  public:
    enum class Outcome { Pending, Connected, Failed };

    // The login timestamp text; the system clock's unless a test gives another.
    using Timestamp = std::function<std::string()>;

    // Starts the worker on a detached thread.
    static std::shared_ptr<ConnectAttempt> start(std::string host, int port, LoginProfile profile,
                                                 std::string key, Timestamp timestamp = {});

    ConnectAttempt(std::string host, int port, LoginProfile profile, std::string key, Timestamp timestamp);
    ~ConnectAttempt();
    ConnectAttempt(const ConnectAttempt&) = delete;
    ConnectAttempt& operator=(const ConnectAttempt&) = delete;

    Outcome outcome();
    // The connected descriptor, once; -1 when there is none. loginSent tells whether the whole login went
    // out.
    int takeDescriptor(bool& loginSent);
    void cancel();

  private:
    void run();

    const std::string host_;
    const int port_;
    const LoginProfile profile_;
    const std::string key_;
    const Timestamp timestamp_;

    std::mutex mutex_;
    bool cancelled_ = false;
    Outcome outcome_ = Outcome::Pending;
    int descriptor_ = -1;
    bool loginSent_ = false;
};

}  // namespace Pawnloom
