// The engine's random numbers: every random choice of the game is a uniform integer between
// two bounds. One generator for the whole process, seeded from the time at start; tests seed
// it to replay the same draws.
#pragma once

#include <cstdint>

namespace tev {

// A uniform integer from lo to hi, both included. Bounds given the wrong way round are
// swapped, so the answer always lies between them.
int RandomInt(int lo, int hi);

void SeedRandom(uint32_t seed);

}  // namespace tev
