// What a settings write and read cost on the main thread. Every set is committed and synced before it
// returns (a batch when it ends), so the write figures are the price of durability on the disk the store
// sits on: run it where the game's data folder would be (PAWNLOOM_BENCH_DATA, default a folder in the
// working directory), not on a memory file system. "syncs" counts the disk syncs of one iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/SettingsBatch.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/SyncCounter.h"

namespace {

std::string benchFolder() {
    const char* chosen = std::getenv("PAWNLOOM_BENCH_DATA");
    const std::filesystem::path folder =
        chosen ? chosen : (std::filesystem::current_path() / "bench-settings-data");
    std::filesystem::remove_all(folder);
    return folder.string();
}

const std::string kThirtyKeys[30] = {
    "k0",  "k1",  "k2",  "k3",  "k4",  "k5",  "k6",  "k7",  "k8",  "k9",  "k10", "k11", "k12", "k13", "k14",
    "k15", "k16", "k17", "k18", "k19", "k20", "k21", "k22", "k23", "k24", "k25", "k26", "k27", "k28", "k29",
};

void reportSyncs(benchmark::State& state, const SyncCounter& counter) {
    state.counters["syncs"] =
        benchmark::Counter(static_cast<double>(counter.syncs()), benchmark::Counter::kAvgIterations);
}

void BM_SettingsSetIntDurable(benchmark::State& state) {
    const std::string folder = benchFolder();
    SyncCounter counter;
    engine::SettingsStore store(folder);
    std::int32_t coins = 25000;
    counter.reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.setInt("availablechips", ++coins));
    }
    reportSyncs(state, counter);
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

// About what the menu's start-up configuration writes: thirty keys in one batch, durable at its end.
void BM_SettingsBatchOfThirtyDurable(benchmark::State& state) {
    const std::string folder = benchFolder();
    SyncCounter counter;
    engine::SettingsStore store(folder);
    std::int32_t round = 0;
    counter.reset();
    for (auto _ : state) {
        engine::SettingsBatch batch(store);
        ++round;
        for (int i = 0; i < 30; ++i) store.setInt(kThirtyKeys[i], round + i);
    }
    reportSyncs(state, counter);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsBatchOfThirtyDurable)->Unit(benchmark::kMicrosecond);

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
