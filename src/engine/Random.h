// A random source; each game session owns one, and tests and scripted runs seed it for repeatable results.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Seeded from the device's entropy source.
    Random();
    explicit Random(uint64_t seed) : _engine(seed) {}
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    float Value();
    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
