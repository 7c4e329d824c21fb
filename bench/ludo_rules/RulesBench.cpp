#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "ludo/rules/LudoMatch.h"
#include "ludo/rules/MatchSimulator.h"

namespace ludo::rules {
namespace {

constexpr int Y = Board::kYardPosition;

Draw seededDraw(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); };
}

// Whole matches of four computers, one after another on one core; reported as matches per second.
void BM_FourComputerMatch(benchmark::State& state) {
    unsigned seed = 1;
    std::int64_t rolls = 0;
    for (auto _ : state) {
        const auto result = MatchSimulator::playToEnd({0, 1, 2, 3}, seededDraw(seed++), {});
        rolls += result.rolls;
        benchmark::DoNotOptimize(result.ranking.data());
    }
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rolls/match"] =
        benchmark::Counter(static_cast<double>(rolls) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FourComputerMatch)->Unit(benchmark::kMicrosecond);

// A crowded mid-match position: every player has tokens on the track, some near home.
LudoMatch midMatch() {
    return LudoMatch::fromPositions({0, 1, 2, 3},
                                    {{5, 22, 40, Y}, {3, 18, 33, 52}, {9, 27, Y, 56}, {14, 30, 47, Y}});
}

// One computer decision: the six rule, the hunt for the human's tokens and the first movable token.
void BM_ComputerChoice(benchmark::State& state) {
    const LudoMatch match = midMatch();
    int dice = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(match.computerPlayerChoice(1, dice));
        dice = dice % 6 + 1;
    }
}
BENCHMARK(BM_ComputerChoice);

// What a human's roll allows: the tokens to highlight, the automatic move or the pass.
void BM_HumanRollPlan(benchmark::State& state) {
    const LudoMatch match = midMatch();
    int dice = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(match.planRoll(0, dice));
        dice = dice % 6 + 1;
    }
}
BENCHMARK(BM_HumanRollPlan);

// One applied move with its landing test, on a copy of the position so every move starts alike.
void BM_MoveToken(benchmark::State& state) {
    const LudoMatch start = midMatch();
    for (auto _ : state) {
        LudoMatch match = start;
        benchmark::DoNotOptimize(match.moveToken(1, 1, 4));
    }
}
BENCHMARK(BM_MoveToken);

}  // namespace
}  // namespace ludo::rules

BENCHMARK_MAIN();
