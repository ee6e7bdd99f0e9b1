/*
 * Keeps one 64-bit Mersenne Twister, created on first use and seeded from the steady clock, and
 * draws uniform integers from it; Randomize reseeds it from the high-resolution clock.
 */
#include "core/lists/myRandom.h"

#include <chrono>
#include <random>

namespace skivra {

namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

void Randomize() {
    Generator().seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::int32_t RandomInt(std::int32_t iCount) {
    // Guards the distribution, whose upper bound iCount - 1 would otherwise fall below its lower
    // bound 0.
    if (iCount <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<std::int32_t>(0, iCount - 1)(Generator());
}

} // namespace skivra
