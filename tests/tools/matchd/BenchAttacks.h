// What bench_matchd can throw at the service beside its honest players, each from its own
// loopback address (127.0.2.1) and on a thread of its own, as a hostile client would:
//   flood   one connection sends junk and counts as fast as it can
//   hold    one socket opens 4095 connections and keeps them silent
//   snipe   one connection joins, leaves the moment it is paired, joins again from a fresh one
//   toggle  200 connections join and leave at the allowed message rate
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace bench {

enum class Attack { None, Flood, Hold, Snipe, Toggle };

// Nothing for a name that is none of these.
bool ParseAttack(const std::string& name, Attack* attack);
const char* AttackName(Attack attack);
// Connections the attack wants from its one address.
int AttackConnections(Attack attack);

struct AttackFigures {
  std::atomic<int64_t> sent{0};   // messages sent
  std::atomic<int> connected{0};  // connections the service took at once, at most
  std::atomic<int> snipes{0};     // pairings walked out of
};

// Runs `attack` against 127.0.0.1:port until `stop` is set.
void RunAttack(Attack attack, uint16_t port, const std::atomic<bool>& stop, AttackFigures* figures);

}  // namespace bench
