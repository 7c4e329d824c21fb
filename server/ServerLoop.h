#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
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
// constructor binds (so port() is known at once); run() serves until stop() or the exit time. No failure
// of one connection ends the loop: that connection is closed, and the others are served on.
class ServerLoop : public Outbox {
  public:
    using Clock = std::chrono::steady_clock;
    using ClockSource = std::function<Clock::time_point()>;

    // Throws std::runtime_error when the port, the database or the log cannot be opened.
    explicit ServerLoop(ServerOptions options);
    ~ServerLoop() override;
    ServerLoop(const ServerLoop&) = delete;
    ServerLoop& operator=(const ServerLoop&) = delete;

    int port() const { return port_; }
    // The connections accepted and not yet closed.
    std::size_t connectionCount() const { return connections_.size(); }
    void run();
    // One turn of the loop: serves what is ready, waiting at most once, up to timeout (or less when a
    // timer of the loop is due sooner). False once the loop has stopped (stop() or the exit time).
    bool runOnce(std::chrono::milliseconds timeout);
    // From any thread: run() returns soon after.
    void stop();
    // The time the loop, its pace and the game's timers go by; the steady clock unless set (a test's
    // virtual clock, turned together with runOnce on the test's thread). Set before the first turn.
    void setClock(ClockSource clock);

    void send(long long connection, const ServerMessage& message) override;
    void closeAfterSending(long long connection) override;
    void closeNow(long long connection) override;

  private:
    void openListener();
    void writePortFile() const;
    int pollTimeoutMs(Clock::time_point now) const;
    void acceptAll(Clock::time_point now);
    bool watch(ServerConnection& connection);
    void pauseAccepting(Clock::time_point now, int error);
    void resumeAccepting();
    void readFrom(ServerConnection& connection, Clock::time_point now);
    void handleFrames(ServerConnection& connection, Clock::time_point now);
    void flush(ServerConnection& connection, Clock::time_point now);
    void flushDue(Clock::time_point now);
    bool writeSome(ServerConnection& connection);
    void watchWritable(ServerConnection& connection, bool writable);
    void updateInterest(ServerConnection& connection);
    void outputGrew(ServerConnection& connection, Clock::time_point now);
    void outputShrank(ServerConnection& connection);
    void resumeReading(Clock::time_point now);
    std::optional<Clock::time_point> deadlineOf(const ServerConnection& connection) const;
    void noteDeadline(const ServerConnection& connection);
    void closeExpired(Clock::time_point now);
    Clock::duration recoveryTime() const;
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
    std::vector<long long> toResume_;
    std::vector<char> readBuffer_;
    ClockSource clock_ = [] { return Clock::now(); };
    Clock::time_point startedAt_ = Clock::now();
    Clock::time_point now_ = startedAt_;
    // The earliest time a connection's login, frame or full-queue time may run out (none: no such time).
    std::optional<Clock::time_point> nextExpiry_;
    // Out of descriptors: the listener is out of the epoll set until a connection closes or the retry time.
    bool acceptPaused_ = false;
    bool acceptLimited_ = false;  // the episode, logged once, lasts until the backlog is empty again
    Clock::time_point acceptRetryAt_{};
};

}  // namespace standin
