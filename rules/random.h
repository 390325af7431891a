#pragma once

#include <cstdint>

// The process's one random generator. Draws are non-negative and spread over
// 0..2147483647.

void SeedGenerator(std::uint64_t seed);

// Draws taken since the process started, so a test can see what an action spent.
std::uint64_t DrawCount();

// 0 for n == 0 without drawing; otherwise one draw r and r % n under
// truncating division, so the result is never negative.
std::int32_t RandomBelow(std::int32_t n);
