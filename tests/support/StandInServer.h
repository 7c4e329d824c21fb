#pragma once

// The real stand-in game server for tests, on a free loopback port.
//
// In process (link the suite with pawnloom_stand_in_server in its CMakeLists.txt):
//
//     #include "tests/support/StandInServer.h"
//     Pawnloom::Testing::StandInServer server;                  // pace 0, recovery 0, ":memory:", key ""
//     config.host = "127.0.0.1"; config.port = server.port();    // or "--server", server.address()
//
//     auto options = Pawnloom::Testing::StandInServer::testOptions();
//     options.key = "secret"; options.faults.joinFails = true;   // any option or fault switch
//     Pawnloom::Testing::StandInServer strict(options);
//
// The server runs its own poll loop on a background thread; the destructor stops it and joins the thread.
// A test that needs the server gone earlier calls stop(). Construction throws when the server cannot start.
//
// On the test's own thread, one turn at a time, for a fixture that alternates a frame of the game and a
// turn of the server (no sleeps, no second thread, the same order of events every run):
//
//     Pawnloom::Testing::StandInServer server(options, Pawnloom::Testing::StandInServer::Turns::Caller);
//     server.setClock([&] { return base + seconds(stage.time()); });   // optional, before the first turn
//     stage.advance(frame); server.turn();                              // serves what is ready, no wait
//
// The pace (--pace-ms), the recovery and watchdog times and the login and frame limits all go by the loop's
// clock: without setClock that is real time, which a fixture on a virtual clock never waits for, so it
// keeps the pace at 0 or gives the loop the stage's clock (then a pace of 50 ms is three frames).
//
// As a child process (the program itself, with any command-line options; --port 0 is added):
//
//     Pawnloom::Testing::StandInServerProcess child({"--db", file, "--pace-ms", "0"});
//     child.port();   // 0 when it did not start
//     child.kill();   // SIGKILL, as a crash; the destructor sends SIGTERM and waits
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerOptions.h"

namespace standin {
class ServerLoop;
}

namespace Pawnloom::Testing {

class StandInServer {
  public:
    // Port 0 (a free one), no pace, no recovery time, an in-memory database, empty key, no log on stderr.
    static standin::ServerOptions testOptions();

    // Who turns the loop: a thread of its own, or the test's thread through turn().
    enum class Turns { OwnThread, Caller };
    using ClockSource = std::function<std::chrono::steady_clock::time_point()>;

    StandInServer();
    explicit StandInServer(const standin::ServerOptions& options, Turns turns = Turns::OwnThread);
    // On a thread of its own, going by CLOCK (read on that thread): a test's clock that stands still
    // until the test moves it on.
    StandInServer(const standin::ServerOptions& options, ClockSource clock);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:PORT", the form of the game's --server option.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    const standin::ServerOptions& options() const { return options_; }
    // Ends the loop and closes every connection; a caller's turn() does nothing after it.
    void stop();
    bool running() const { return loop_ != nullptr; }

    // Turns::Caller only. One turn of the loop: serves what is ready, waiting at most TIMEOUT for something
    // to arrive; false once the server is stopped.
    bool turn(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
    // Turns::Caller only, before the first turn: the time the loop and the game's timers go by.
    void setClock(ClockSource clock);

  private:
    standin::ServerOptions options_;
    std::unique_ptr<standin::ServerLoop> loop_;
    std::thread thread_;
    int port_ = 0;
};

class StandInServerProcess {
  public:
    // The server program the build made.
    static std::string program();

    explicit StandInServerProcess(const std::vector<std::string>& args);
    ~StandInServerProcess();
    StandInServerProcess(const StandInServerProcess&) = delete;
    StandInServerProcess& operator=(const StandInServerProcess&) = delete;

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Ends the process at once, with no chance to tidy up, and waits for it.
    void kill();
    // SIGTERM and waits; the exit status, or -1.
    int terminate();
    // Waits for the process to end by itself (for --exit-after-s); -1 when it did not within the time.
    int wait(int timeoutMs);
    // Lowers the running server's descriptor limit (soft and hard) to COUNT, as a small ulimit -n would.
    bool limitDescriptors(int count);

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string portFile_;
};

}  // namespace Pawnloom::Testing
