// Addresses whose peers leave a pairing before its match starts. One such leave is a player
// changing their mind; again and again it is a peer that takes opponents away from others,
// so each further one makes its address wait longer before its next pairing. A reconnect
// gives a fresh peer, so the address is what is remembered, until it has been quiet a while.
#pragma once

#include <string>
#include <unordered_map>

namespace tev::match {

class CoolDowns {
 public:
  struct Settings {
    double firstSeconds = 2.0;  // after the second leave; doubled after each further one
    double longestSeconds = 300.0;
    double forgetSeconds = 600.0;  // an address this long without a leave starts afresh
  };

  explicit CoolDowns(Settings settings) : settings_(settings) {}

  // A peer of `address` left its pairing before the start.
  void Strike(const std::string& address, double now);
  // When `address` may be paired again; at most `now` when it may be at once.
  double ReadyAt(const std::string& address, double now) const;
  // Drops the addresses that have been quiet long enough; now and then is enough.
  void Prune(double now);

  size_t AddressCount() const { return addresses_.size(); }

 private:
  struct Record {
    int strikes = 0;
    double lastStrike = 0.0;
    double readyAt = 0.0;
  };

  Settings settings_;
  std::unordered_map<std::string, Record> addresses_;
};

}  // namespace tev::match
