// The service's log, bounded so that no peer and no crowd of peers can make it grow faster
// than a few lines a second: each peer has a small allowance of its own, and all lines share
// one, with pairings apart so that a storm of other lines cannot hide them. What is held back
// is counted and told in one summary line a second.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "matchd/TokenBucket.h"

namespace tev::match {

using PeerId = uint32_t;

class MatchLog {
 public:
  struct Limits {
    double peerBurst = 5.0;  // lines about one peer at once, then peerRate a second
    double peerRate = 1.0;
    double totalBurst = 50.0;  // lines of one kind at once, then totalRate a second
    double totalRate = 25.0;
  };
  // Summaries are the service's own few lines a minute and are always written.
  enum class Kind { Routine, Pairing, Summary };
  using Writer = std::function<void(const std::string& line)>;

  MatchLog(Limits limits, Writer writer);

  // A line about `peer` (0: about no peer in particular) from `address`, written when the
  // allowances hold. Pairings name two peers and count only against the shared allowance.
  void Write(Kind kind, PeerId peer, const std::string& address, const std::string& line,
             double now);
  // Writes the summary once a second while lines were held back.
  void Tick(double now);
  // The peer is gone: its allowance goes too.
  void Forget(PeerId peer) { peers_.erase(peer); }

  uint64_t HeldBackCount() const { return heldBackTotal_; }

 private:
  Limits limits_;
  Writer writer_;
  std::unordered_map<PeerId, TokenBucket> peers_;
  TokenBucket routine_;
  TokenBucket pairing_;
  uint64_t heldBack_ = 0;  // since the last summary
  uint64_t heldBackTotal_ = 0;
  std::unordered_map<std::string, uint64_t> heldBackFrom_;
  double summaryAt_ = -1.0;  // when the first line of the coming summary was held back
};

}  // namespace tev::match
