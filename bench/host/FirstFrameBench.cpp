// Process start to the first presented frame in headless mode (the whole run of `pawnloom --headless
// --exit-after 0`, which ends right after that frame), against a bare SDL2 program presenting one frame.
// Both times include the process's exit.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool runToExit(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        if (!runToExit(args)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

void HostFirstFrame(benchmark::State& state) {
    const std::string data = (std::filesystem::temp_directory_path() / "pawnloom-bench-host").string();
    measure(state, {PAWNLOOM_HOST_BINARY, "--headless", "--exit-after", "0", "--seed", "1", "--data", data});
}

void BareSdlFirstFrame(benchmark::State& state) {
    measure(state, {BARE_FIRST_FRAME_BINARY});
}

}  // namespace

BENCHMARK(HostFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
