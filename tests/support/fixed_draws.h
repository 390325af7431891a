#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "random.h"

struct WantedDraw {
    std::int32_t bound;   // the n of RandomBelow(n)
    std::int32_t result;  // what it should return
};

// Seeds the game's own generator so that its next draws give the wanted
// results. The product has one generator and no way to script it, so the test
// searches for a seed instead.
inline void SeedForDraws(std::initializer_list<WantedDraw> wanted) {
    for (std::uint64_t seed = 1; seed < 50'000'000; ++seed) {
        SeedGenerator(seed);
        bool all = true;
        for (const WantedDraw& draw : wanted) {
            if (RandomBelow(draw.bound) != draw.result) {
                all = false;
                break;
            }
        }
        if (all) {
            SeedGenerator(seed);
            return;
        }
    }
    throw std::runtime_error("no seed gives the wanted draws");
}
