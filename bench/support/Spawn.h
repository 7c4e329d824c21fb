#pragma once

// Child processes for the benchmarks that time a whole program: started with posix_spawn, standard error
// to /dev/null, and (when asked) a pipe on which the child says when it is ready.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct ReadyTimes {
    double ready = 0;  // seconds from just before the spawn to the child's ready byte
    bool exitedCleanly = false;
};

// Runs ARGS with "{fd}" in them replaced by the writing end of a pipe, and times the spawn to the first
// byte on it; then waits for the child to end (untimed). Nothing when the child cannot start or never
// writes.
inline std::optional<ReadyTimes> timeToReady(std::vector<std::string> args) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    for (std::string& arg : args) {
        if (arg == "{fd}") arg = std::to_string(ends[1]);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        return std::nullopt;
    }
    char byte = 0;
    const bool said = read(ends[0], &byte, 1) == 1;
    const auto ready = std::chrono::steady_clock::now();
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!said) return std::nullopt;
    return ReadyTimes{std::chrono::duration<double>(ready - start).count(),
                      WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

}  // namespace bench_support
