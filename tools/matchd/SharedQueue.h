// The queue that instances of the match service share in Redis. A waiting player is a ticket in
// one sorted set, ordered by when it joined (those put back at the front before everyone);
// a script takes the two oldest tickets that may play, atomically, so however many instances
// pair at once no ticket is taken twice, and tells both tickets' instances. Tickets of an
// instance that is gone (no presence key) are dropped, and the cool-down of an address that
// walks out of pairings is kept here too, so that it holds on every instance.
#pragma once

#include <functional>
#include <string>

#include "matchd/CoolDowns.h"
#include "matchd/InstanceMessage.h"
#include "matchd/RedisLink.h"

namespace tev::match {

class SharedQueue {
 public:
  SharedQueue(RedisLink& link, CoolDowns::Settings coolDowns)
      : link_(link), coolDowns_(coolDowns) {}

  // Loads the scripts into Redis (again after every connect); `done` says whether it could.
  void Load(std::function<void(bool)> done, double now);
  // Adds a ticket and pairs what can be paired.
  void Add(const Ticket& ticket, bool front, double now);
  void Withdraw(const Ticket& ticket, double now);
  // A player of `address` walked out of a pairing.
  void Strike(const std::string& address, double now);
  // Pairs the oldest tickets that may play; each pair is published to its tickets' instances.
  void Pair(double now);
  // Drops the tickets of instances that are gone.
  void Sweep(double now);

 private:
  enum Script { kAdd, kWithdraw, kPair, kStrike, kSweep, kScripts };
  void Run(Script script, std::vector<std::string> args, RedisLink::Reply reply, double now);

  RedisLink& link_;
  CoolDowns::Settings coolDowns_;
  std::string sha_[kScripts];
};

}  // namespace tev::match
