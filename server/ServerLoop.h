#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/Outbox.h"
#include "server/ServerConnection.h"
#include "server/ServerOptions.h"

namespace standin {

class GameServer;
class PlayerStore;
class ServerLog;

// The whole server on one thread: a listening socket and every client connection in one epoll set, the
// frame reader of each connection, the paced queues of what goes out, and the game logic's timers. The
// constructor binds (so port() is known at once); run() serves until stop() or the exit time.
class ServerLoop : public Outbox {
  public:
    using Clock = std::chrono::steady_clock;

    // Throws std::runtime_error when the port, the database or the log cannot be opened.
    explicit ServerLoop(ServerOptions options);
    ~ServerLoop() override;
    ServerLoop(const ServerLoop&) = delete;
    ServerLoop& operator=(const ServerLoop&) = delete;

    int port() const { return port_; }
    void run();
    // From any thread: run() returns soon after.
    void stop();

    void send(long long connection, const ServerMessage& message) override;
    void closeAfterSending(long long connection) override;
    void closeNow(long long connection) override;

  private:
    void openListener();
    void writePortFile() const;
    int pollTimeoutMs(Clock::time_point now) const;
    void acceptAll(Clock::time_point now);
    void readFrom(ServerConnection& connection, Clock::time_point now);
    void handleFrames(ServerConnection& connection, Clock::time_point now);
    void flush(ServerConnection& connection, Clock::time_point now);
    void flushDue(Clock::time_point now);
    bool writeSome(ServerConnection& connection);
    void watchWritable(ServerConnection& connection, bool writable);
    void closeDue(Clock::time_point now);
    void closeConnection(long long id, Clock::time_point now);

    ServerOptions options_;
    std::unique_ptr<PlayerStore> store_;
    std::unique_ptr<ServerLog> log_;
    std::unique_ptr<GameServer> game_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    long long nextConnection_ = 1;
    std::unordered_map<long long, ServerConnection> connections_;
    std::unordered_set<long long> withOutput_;
    std::vector<long long> toClose_;
    std::vector<char> readBuffer_;
    Clock::time_point startedAt_ = Clock::now();
};

}  // namespace standin
