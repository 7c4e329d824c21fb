/*
 * Runs the game server for tests, either as a loop inside the test's process or as a child
 * process. In process, a joinable thread_ means that the loop belongs to that thread, and turn()
 * and setClock() then leave it alone. For a child, the constructor waits until the port appears in
 * a temporary file; pid_ stays above 0 until the child has been waited for.
 */
#include "tests/support/StandInServer.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "server/ServerLoop.h"

extern char** environ;

namespace Pawnloom::Testing {

standin::ServerOptions StandInServer::testOptions() {
    standin::ServerOptions options;
    options.port = 0;
    options.paceMs = 0;
    options.recoverySeconds = 0;
    options.dbPath = ":memory:";
    options.quiet = true;
    return options;
}

StandInServer::StandInServer() : StandInServer(testOptions()) {}

StandInServer::StandInServer(const standin::ServerOptions& options, Turns turns) : options_(options) {
    loop_ = std::make_unique<standin::ServerLoop>(options_);
    port_ = loop_->port();
    // Started last, because the thread uses loop_ at once, and a loop that throws while being
    // built leaves no thread to join.
    if (turns == Turns::OwnThread) thread_ = std::thread([this] { loop_->run(); });
}

StandInServer::StandInServer(const standin::ServerOptions& options, ClockSource clock) : options_(options) {
    loop_ = std::make_unique<standin::ServerLoop>(options_);
    port_ = loop_->port();
    // Set before the thread starts, so the loop never runs without it and the change needs no
    // lock.
    loop_->setClock(std::move(clock));
    thread_ = std::thread([this] { loop_->run(); });
}

StandInServer::~StandInServer() {
    stop();
}

void StandInServer::stop() {
    if (!loop_) return;
    loop_->stop();
    // The thread still uses the loop until run() returns, so the join must come before the reset.
    if (thread_.joinable()) thread_.join();
    loop_.reset();
}

bool StandInServer::turn(std::chrono::milliseconds timeout) {
    if (!loop_ || thread_.joinable()) return false;
    return loop_->runOnce(timeout);
}

void StandInServer::setClock(ClockSource clock) {
    if (loop_ && !thread_.joinable()) loop_->setClock(std::move(clock));
}

std::string StandInServerProcess::program() {
    return PAWNLOOM_SERVER_BINARY;
}

StandInServerProcess::StandInServerProcess(const std::vector<std::string>& args) {
    char pattern[] = "/tmp/pawnloom-server-port-XXXXXX";
    const int descriptor = mkstemp(pattern);
    if (descriptor < 0) return;
    ::close(descriptor);
    // Only the unique name is wanted; the server writes its port there itself.
    std::filesystem::remove(pattern);
    portFile_ = pattern;

    std::vector<std::string> store{program(), "--port", "0", "--port-file", portFile_, "--quiet"};
    store.insert(store.end(), args.begin(), args.end());
    // argv points into the strings of store, so store must not grow from here on.
    std::vector<char*> argv;
    for (std::string& arg : store) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile_);
        if (in >> port_ && port_ > 0) return;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child has ended and been reaped; its number may be reused, so it must not be
            // signalled later.
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill();
}

StandInServerProcess::~StandInServerProcess() {
    terminate();
    std::error_code ignored;
    // Removed after the server has ended; the error code keeps a file that cannot be removed from
    // throwing out of the destructor.
    if (!portFile_.empty()) std::filesystem::remove(portFile_, ignored);
}

void StandInServerProcess::kill() {
    // The system's kill takes 0 or -1 as a whole group of processes, so those values must not
    // reach it.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int StandInServerProcess::terminate() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // An exit with status 3 gives 3; a death by signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StandInServerProcess::wait(int timeoutMs) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is still running here and pid_ is kept, so running() tells a timeout from a death
    // by signal.
    return -1;
}

bool StandInServerProcess::limitDescriptors(int count) {
    if (pid_ <= 0) return false;
    const rlimit limit{static_cast<rlim_t>(count), static_cast<rlim_t>(count)};
    // Descriptors already open above the new limit stay open; only opening further ones fails.
    return prlimit(pid_, RLIMIT_NOFILE, &limit, nullptr) == 0;
}

}  // namespace Pawnloom::Testing
