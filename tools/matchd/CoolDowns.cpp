/*
 * Turns repeated strikes on an address into a growing wait. A strike updates the address's record,
 * a query reads it without changing it, and pruning only frees memory, since the query already
 * passes over records older than the forget time.
 */
#include "matchd/CoolDowns.h"

#include <algorithm>
#include <cmath>

namespace tev::match {

void CoolDowns::Strike(const std::string& address, double now) {
  Record& record = addresses_[address];
  if (now - record.lastStrike > settings_.forgetSeconds) record.strikes = 0;
  ++record.strikes;
  record.lastStrike = now;
  if (record.strikes < 2) return;
  // Capped before the power can grow out of range.
  const int doublings = std::min(record.strikes - 2, 30);
  // With the default settings the second strike waits 2 s, the third 4 s and the ninth 256 s; the
  // tenth would wait 512 s and is cut to 300 s.
  const double wait =
      std::min(settings_.longestSeconds, settings_.firstSeconds * std::ldexp(1.0, doublings));
  record.readyAt = now + wait;
}

double CoolDowns::ReadyAt(const std::string& address, double now) const {
  const auto found = addresses_.find(address);
  if (found == addresses_.end() || now - found->second.lastStrike > settings_.forgetSeconds) {
    return now;
  }
  return std::max(now, found->second.readyAt);
}

void CoolDowns::Prune(double now) {
  for (auto it = addresses_.begin(); it != addresses_.end();) {
    const bool quiet =
        now - it->second.lastStrike > settings_.forgetSeconds && now >= it->second.readyAt;
    it = quiet ? addresses_.erase(it) : std::next(it);
  }
}

}  // namespace tev::match
