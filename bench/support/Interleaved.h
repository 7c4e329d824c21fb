#pragma once

// Comparisons whose sides take turns inside one benchmark loop: each round runs every side for a batch
// of operations, one after the other, so that all of them see the same load on a shared machine. The
// figures are the medians over the rounds of each side's time per operation.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

struct Side {
    std::string name;
    // Runs one operation.
    std::function<void()> operation;
};

inline double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs SIDES in turns, BATCH operations each per round, one round per iteration of STATE; returns each
// side's median nanoseconds per operation, in the order given. The iteration's time is the first side's.
inline std::vector<double> interleave(benchmark::State& state, const std::vector<Side>& sides, int batch) {
    std::vector<std::vector<double>> rounds(sides.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            for (int n = 0; n < batch; ++n) sides[i].operation();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rounds[i].push_back(seconds * 1e9 / batch);
            if (i == 0) state.SetIterationTime(seconds);
        }
    }
    std::vector<double> medians;
    for (const auto& side : rounds) medians.push_back(medianOf(side));
    for (std::size_t i = 0; i < sides.size(); ++i) state.counters[sides[i].name + "_ns"] = medians[i];
    return medians;
}

}  // namespace bench_support
