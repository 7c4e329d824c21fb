// What a settings write and read cost on the main thread. Every set is committed and synced before it
// returns, so the write figure is the price of durability on the disk the store sits on: run it where
// the game's data folder would be (PAWNLOOM_BENCH_DATA, default a folder in the working directory),
// not on a memory file system.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/SettingsStore.h"

namespace {

std::string benchFolder() {
    const char* chosen = std::getenv("PAWNLOOM_BENCH_DATA");
    const std::filesystem::path folder =
        chosen ? chosen : (std::filesystem::current_path() / "bench-settings-data");
    std::filesystem::remove_all(folder);
    return folder.string();
}

void BM_SettingsSetIntDurable(benchmark::State& state) {
    const std::string folder = benchFolder();
    engine::SettingsStore store(folder);
    std::int32_t coins = 25000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.setInt("availablechips", ++coins));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsSetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_SettingsSetTextDurable(benchmark::State& state) {
    const std::string folder = benchFolder();
    engine::SettingsStore store(folder);
    // A new value each time: writing the value already stored changes no page and costs no sync.
    long round = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            store.setText("FOURP_USERNAMESEQUENCE", "Asha-Ben-Chen-" + std::to_string(++round)));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsSetTextDurable)->Unit(benchmark::kMicrosecond);

void BM_SettingsGetInt(benchmark::State& state) {
    const std::string folder = benchFolder();
    engine::SettingsStore store(folder);
    // A store about the size the game's catalogue gives it.
    for (int i = 0; i < 60; ++i) store.setInt("key" + std::to_string(i), i);
    store.setInt("availablechips", 25000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt("availablechips"));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsGetInt)->Unit(benchmark::kMicrosecond);

void BM_SettingsGetText(benchmark::State& state) {
    const std::string folder = benchFolder();
    engine::SettingsStore store(folder);
    store.setText("GET_USERNAME", "Asha");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getText("GET_USERNAME"));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsGetText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
