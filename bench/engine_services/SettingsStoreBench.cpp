// What a settings write and read cost on the main thread. Every set is committed and synced before it
// returns (a batch when it ends), so the write figures are the price of durability on the disk the store
// sits on: run it where the game's data folder would be (PAWNLOOM_BENCH_DATA, default a folder in the
// working directory), not on a memory file system. "syncs" counts the disk syncs of one iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/SettingsStore.h"
#include "tests/support/SyncCounter.h"

namespace {

// A store in a fresh folder, its disk syncs counted from the moment it is open.
class BenchStore {
  public:
    BenchStore() : folder_(freshFolder()), store_(std::make_unique<engine::SettingsStore>(folder_)) {
        counter_.reset();
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    engine::SettingsStore& operator*() { return *store_; }
    engine::SettingsStore* operator->() { return store_.get(); }
    void reportSyncs(benchmark::State& state) const {
        state.counters["syncs"] =
            benchmark::Counter(static_cast<double>(counter_.syncs()), benchmark::Counter::kAvgIterations);
    }

  private:
    static std::string freshFolder() {
        const char* chosen = std::getenv("PAWNLOOM_BENCH_DATA");
        const std::filesystem::path folder =
            chosen ? chosen : (std::filesystem::current_path() / "bench-settings-data");
        std::filesystem::remove_all(folder);
        return folder.string();
    }

    SyncCounter counter_;
    std::string folder_;
    std::unique_ptr<engine::SettingsStore> store_;
};

const std::string kThirtyKeys[30] = {
    "k0",  "k1",  "k2",  "k3",  "k4",  "k5",  "k6",  "k7",  "k8",  "k9",  "k10", "k11", "k12", "k13", "k14",
    "k15", "k16", "k17", "k18", "k19", "k20", "k21", "k22", "k23", "k24", "k25", "k26", "k27", "k28", "k29",
};

void BM_SettingsSetIntDurable(benchmark::State& state) {
    BenchStore store;
    std::int32_t coins = 25000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->setInt("availablechips", ++coins));
    }
    store.reportSyncs(state);
}
BENCHMARK(BM_SettingsSetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_SettingsSetTextDurable(benchmark::State& state) {
    BenchStore store;
    // A new value each time: writing the value already stored changes no page and costs no sync.
    long round = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            store->setText("FOURP_USERNAMESEQUENCE", "Asha-Ben-Chen-" + std::to_string(++round)));
    }
    store.reportSyncs(state);
}
BENCHMARK(BM_SettingsSetTextDurable)->Unit(benchmark::kMicrosecond);

void BM_SettingsGetInt(benchmark::State& state) {
    BenchStore store;
    // A store about the size the game's catalogue gives it.
    for (int i = 0; i < 60; ++i) store->setInt("key" + std::to_string(i), i);
    store->setInt("availablechips", 25000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt("availablechips"));
    }
}
BENCHMARK(BM_SettingsGetInt)->Unit(benchmark::kMicrosecond);

void BM_SettingsGetText(benchmark::State& state) {
    BenchStore store;
    store->setText("GET_USERNAME", "Asha");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getText("GET_USERNAME"));
    }
}
BENCHMARK(BM_SettingsGetText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
