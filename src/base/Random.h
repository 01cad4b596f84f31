// A random source; each game session owns one, and tests and scripted runs seed it for repeatable
// results. The draws are our own arithmetic over the 64-bit Mersenne twister (whose output the
// C++ standard fixes), so one seed gives the same draws with every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace base {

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
    // Uniform real in [0, 1): 53 random bits, never 1.
    double Value();

private:
    std::mt19937_64 _engine;
};

}  // namespace base
