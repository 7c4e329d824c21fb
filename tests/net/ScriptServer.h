#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Pawnloom::Testing {

// A scripted game server on a free loopback port: it accepts connections one after another, records every
// byte each one sends and writes whatever the test tells it to, exactly as given.
class ScriptServer {
  public:
    ScriptServer();
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    int port() const { return port_; }

    // Waits until the connection with this index (0 = first) is accepted.
    bool waitForConnection(std::size_t index = 0,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until the connection has sent at least count bytes.
    bool waitForBytes(std::size_t count, std::size_t index = 0,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until the client closed the connection.
    bool waitForClose(std::size_t index = 0, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::string received(std::size_t index = 0);
    std::size_t connections();

    // Sends to the connection with this index once it is accepted (waiting for it a few seconds).
    void send(const std::string& bytes, std::size_t index = 0);
    // Shuts the server's end of a connection down, as a server that vanishes.
    void drop(std::size_t index = 0);

  private:
    struct Connection {
        int descriptor = -1;
        std::string received;
        bool closedByClient = false;
    };

    void serve();
    template <class Predicate>
    bool waitFor(Predicate predicate, std::chrono::milliseconds timeout);

    int listener_ = -1;
    int port_ = 0;
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Connection> connections_;
    std::thread thread_;
};

}  // namespace Pawnloom::Testing
