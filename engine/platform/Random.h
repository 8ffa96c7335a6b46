// The engine's random numbers: every random choice of the game is a uniform integer between
// two bounds. One generator for the whole process, seeded from the time at start; tests seed
// it to replay the same draws, and a program pins a seed so that a whole run replays.
#pragma once

#include <cstdint>
#include <optional>

namespace tev {

// A uniform integer from lo to hi, both included. Bounds given the wrong way round are
// swapped, so the answer always lies between them.
int RandomInt(int lo, int hi);

void SeedRandom(uint32_t seed);

// The game's start-up seed: the current second of the wall clock, unless a seed is pinned.
void SeedRandomFromClock();

// Seeds with `seed` and keeps it: later SeedRandomFromClock calls leave the generator alone.
// No value unpins.
void PinRandomSeed(std::optional<uint32_t> seed);

}  // namespace tev
