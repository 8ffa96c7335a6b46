// A small deterministic generator (splitmix64), so a seed makes the same stages on every machine
// and library, unlike the standard distributions.
#pragma once

#include <cstdint>

namespace levelgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi], both included.
  int Uniform(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True with probability percent / 100.
  bool Chance(int percent) { return Uniform(0, 99) < percent; }

 private:
  uint64_t state_;
};

// The seed of one candidate: every stage and attempt gets its own stream.
inline uint64_t CandidateSeed(uint64_t master, int stage, int attempt) {
  Rng mix(master ^ (static_cast<uint64_t>(stage) << 32) ^
          static_cast<uint64_t>(attempt) * 0x2545F4914F6CDD1Dull);
  return mix.Next();
}

}  // namespace levelgen
