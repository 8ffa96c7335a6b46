// A set of floor-cell indices as a 128-bit mask: every closed room of a 12 x 12 map has at most
// 100 floor cells, so one set holds all boxes of a position and compares and hashes in two words.
#pragma once

#include <cstdint>

namespace levelgen {

struct BoxSet {
  uint64_t lo = 0;
  uint64_t hi = 0;

  bool Has(int i) const { return ((i < 64 ? lo >> i : hi >> (i - 64)) & 1u) != 0; }
  void Add(int i) { (i < 64 ? lo : hi) |= uint64_t{1} << (i & 63); }
  void Remove(int i) { (i < 64 ? lo : hi) &= ~(uint64_t{1} << (i & 63)); }
  int Count() const { return __builtin_popcountll(lo) + __builtin_popcountll(hi); }
  bool Empty() const { return (lo | hi) == 0; }
  bool SubsetOf(const BoxSet& o) const { return (lo & ~o.lo) == 0 && (hi & ~o.hi) == 0; }
  bool operator==(const BoxSet& o) const { return lo == o.lo && hi == o.hi; }
  bool operator!=(const BoxSet& o) const { return !(*this == o); }

  // Calls f(index) for every member, lowest first.
  template <typename F>
  void ForEach(F&& f) const {
    for (uint64_t w = lo; w; w &= w - 1) f(__builtin_ctzll(w));
    for (uint64_t w = hi; w; w &= w - 1) f(64 + __builtin_ctzll(w));
  }

  uint64_t Hash(uint64_t salt) const {
    uint64_t h = lo * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= salt * 0x165667B19E3779F9ull;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
  }
};

}  // namespace levelgen
