// Process start to the first presented frame, headless on the offscreen GL ES driver: the game
// (`pawnloom --headless --exit-after 0 --ready-fd N`, on a fresh data folder each run) against a bare SDL2
// program that makes the same context, decodes, uploads and draws the splash picture and presents. The
// two alternate within the run, so both see the same load on the machine; neither time includes the exit.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Interleaved.h"
#include "bench/support/Spawn.h"

namespace {

std::string freshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pawnloom-bench-host-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void FirstFrame_GameAgainstBareSdl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string picture = std::string(PAWNLOOM_RESOURCES_DIR) + "/splashScreen.png";
    std::vector<double> game;
    std::vector<double> bare;
    for (auto _ : state) {
        const std::string data = freshDataFolder();
        const auto ours = bench_support::timeToReady({PAWNLOOM_HOST_BINARY, "--headless", "--exit-after", "0",
                                                      "--seed", "1", "--data", data, "--ready-fd", "{fd}"});
        const auto theirs = bench_support::timeToReady({BARE_FIRST_FRAME_BINARY, picture, "{fd}"});
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        if (!ours || !theirs) {
            state.SkipWithError("a program did not present its first frame");
            return;
        }
        game.push_back(ours->ready);
        bare.push_back(theirs->ready);
        state.SetIterationTime(ours->ready);
    }
    const double gameMedian = bench_support::medianOf(game);
    const double bareMedian = bench_support::medianOf(bare);
    state.counters["game_ms"] = gameMedian * 1000;
    state.counters["bare_ms"] = bareMedian * 1000;
    state.counters["ratio"] = bareMedian > 0 ? gameMedian / bareMedian : 0;
}

}  // namespace

BENCHMARK(FirstFrame_GameAgainstBareSdl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

BENCHMARK_MAIN();
