/*
 * Starts the server from the command line and runs it until a signal or the exit time ends the
 * loop. It exits with 0 after help or a normal stop, 2 on a bad command line and 1 when setup or
 * the loop throws.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "server/ServerLoop.h"
#include "server/ServerOptions.h"

namespace {

// Set only while a loop exists, so a late signal does not reach a destroyed one.
standin::ServerLoop* running = nullptr;

void stopOnSignal(int) {
    // Fit for a signal handler because stop just sets an atomic flag and calls write.
    if (running != nullptr) running->stop();
}

// One descriptor a connection: take every descriptor the system allows, not just the default soft limit.
void raiseDescriptorLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    const auto options = standin::ServerOptions::parse(argc, argv, error, help);
    if (help) {
        std::fputs(standin::ServerOptions::helpText().c_str(), stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "pawnloom-server: %s\n%s", error.c_str(),
                     standin::ServerOptions::helpText().c_str());
        return 2;
    }
    raiseDescriptorLimit();
    try {
        standin::ServerLoop loop(*options);
        running = &loop;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        std::signal(SIGPIPE, SIG_IGN);
        if (!options->quiet) {
            std::printf("pawnloom-server listening on %s:%d\n", options->bind.c_str(), loop.port());
            // Output to a pipe is buffered, so without the flush a waiting parent process would
            // not see the line.
            std::fflush(stdout);
        }
        loop.run();
        running = nullptr;
    } catch (const std::exception& failure) {
        running = nullptr;
        std::fprintf(stderr, "pawnloom-server: %s\n", failure.what());
        return 1;
    }
    return 0;
}
