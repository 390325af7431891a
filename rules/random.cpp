#include "random.h"

namespace {

// A 64-bit linear congruential generator whose top 31 bits are the draw:
// plenty for dealing fractions, and cheap to seed from the clock.
struct Generator {
    std::uint64_t state = 0;
    std::uint64_t draws = 0;

    std::int32_t Next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        ++draws;
        return static_cast<std::int32_t>(state >> 33);
    }
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

void SeedGenerator(std::uint64_t seed) {
    // Mix the seed once so that neighbouring seconds start far apart.
    std::uint64_t mixed = seed * 0x9E3779B97F4A7C15ULL;
    mixed ^= mixed >> 31;
    TheGenerator().state = mixed;
}

std::uint64_t DrawCount() { return TheGenerator().draws; }

std::int32_t RandomBelow(std::int32_t n) {
    if (n == 0) return 0;
    return TheGenerator().Next() % n;
}
