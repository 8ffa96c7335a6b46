// What the match service asks of the other instances it shares its queue with; Cluster does
// it through Redis. While Sharing() is false the service pairs its own players alone.
#pragma once

#include <string>

#include "match/MatchWire.h"
#include "matchd/InstanceMessage.h"

namespace tev::match {

class ClusterLink {
 public:
  virtual ~ClusterLink() = default;
  virtual bool Sharing() const = 0;
  // The player waits in the shared queue (`ticket` without the session, which the cluster adds).
  virtual void Add(const Ticket& ticket, bool front) = 0;
  // It stopped waiting.
  virtual void Withdraw(PeerId peer, uint64_t serial) = 0;
  // A player of `address` walked out of a pairing.
  virtual void Strike(const std::string& address) = 0;
  // A message of a player whose match runs on another instance, and its leaving that match.
  virtual void Forward(PeerId peer, const MatchMessage& message) = 0;
  virtual void Left(PeerId peer) = 0;
};

}  // namespace tev::match
