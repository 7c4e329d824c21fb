#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of chance: dice, the computer's choices, private room codes. One generator for
// the process, seeded from the host's --seed so that a whole session can be replayed.
class Random {
  public:
    // The shared generator.
    static Random& shared();

    explicit Random(std::uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}

    void seed(std::uint32_t value) { engine_.seed(value); }
    // Seeds from the system's entropy, for a session without --seed.
    void seedFromEntropy();

    // A whole number from LO to HI, both included; LO when HI < LO.
    int between(int lo, int hi);
    // A number in [0, 1).
    double unit();

  private:
    std::mt19937 engine_;
};

}  // namespace engine
