// Mersenne twister with our own range reduction (rejection sampling), so that a seed gives the
// same draws with every standard library.
#include "engine/platform/Random.h"

#include <chrono>
#include <random>
#include <utility>

#include "engine/platform/Clock.h"

namespace tev {

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ std::random_device{}()));
  return generator;
}

std::optional<uint32_t>& Pinned() {
  static std::optional<uint32_t> pinned;
  return pinned;
}
}  // namespace

int RandomInt(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
  std::mt19937& generator = Generator();
  if (span > 0xFFFFFFFFull) return static_cast<int>(static_cast<int64_t>(lo) + generator());
  // Reject the top sliver of the 32-bit range that would favour small results.
  const uint64_t limit = (0x100000000ull / span) * span;
  uint64_t draw;
  do {
    draw = generator();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

void SeedRandom(uint32_t seed) {
  Generator().seed(seed);
}

void SeedRandomFromClock() {
  if (!Pinned()) SeedRandom(static_cast<uint32_t>(NowSeconds()));
}

void PinRandomSeed(std::optional<uint32_t> seed) {
  Pinned() = seed;
  if (seed) SeedRandom(*seed);
}

}  // namespace tev
