// Uniform draws from a Mersenne twister, by multiply-and-shift rather than the standard
// library's distributions, whose output differs between libraries.
#include "base/Random.h"

namespace base {

Random::Random() : _engine(std::random_device{}()) {}

void Random::Seed(uint64_t seed) { _engine.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's bounded draw: the high half of draw × span, redrawn on the few low halves that
    // would make some results likelier than others.
    const uint64_t limit = (uint64_t{1} << 32) % span;
    uint64_t product = (_engine() >> 32) * span;
    while ((product & 0xFFFFFFFFu) < limit) product = (_engine() >> 32) * span;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

double Random::Value() { return static_cast<double>(_engine() >> 11) * 0x1.0p-53; }

}  // namespace base
