/*
 * Draws every number from engine_, so the same seed and order of calls repeat the same results.
 */
#include "engine/services/Random.h"

namespace engine {

Random& Random::shared() {
    static Random random;
    return random;
}

void Random::seedFromEntropy() {
    std::random_device device;
    engine_.seed(device());
}

int Random::between(int lo, int hi) {
    // An empty or single-value range draws nothing from engine_.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

double Random::unit() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace engine
