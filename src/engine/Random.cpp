// Uniform draws from a Mersenne twister.
#include "engine/Random.h"

namespace engine {

// Draws numbers from one engine per object, so a seed repeats its results only while the draws are
// made in the same order.
Random::Random() : _engine(std::random_device{}()) {}

void Random::Seed(uint64_t seed) { _engine.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(_engine);
}

float Random::Value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return dist(_engine);
}

}  // namespace engine
