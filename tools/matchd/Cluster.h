// This instance's part in a cluster of match services that share one queue through Redis
// (SharedQueue, Presence). Its players' tickets go into that queue; a pairing of two players of
// this instance is played here as ever; a pairing across two instances runs on the older
// ticket's instance, and the few messages of the match go between the two instances over
// their Redis channels (pub/sub: in order, at most once). What ends such a match: either side
// leaving, the other instance's presence key going (it stopped, or lost Redis), or this
// instance losing Redis, after which it pairs its own players alone, says so once, and joins
// again with a fresh session when Redis answers.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "matchd/ClusterLink.h"
#include "matchd/MatchService.h"
#include "matchd/Presence.h"
#include "matchd/RedisLink.h"
#include "matchd/SharedQueue.h"

namespace tev::match {

class Cluster : public ClusterLink {
 public:
  // Stand-ins for players of other instances get peer numbers from here up, which no
  // connection of this instance ever gets.
  static constexpr PeerId kFirstRemote = 0x80000000u;
  // How long a player whose ticket went into a pairing waits to hear from the match's instance.
  static constexpr double kPairingSeconds = 3.0;

  Cluster(const std::string& host, int port, const std::string& password,
          const std::string& instance, MatchService& service, CoolDowns::Settings coolDowns);
  ~Cluster() override;

  static bool IsRemote(PeerId peer) { return peer >= kFirstRemote; }
  // From the network side: a message for a stand-in, and a stand-in the service let go.
  void SendRemote(PeerId remote, const std::vector<uint8_t>& bytes);
  void Forget(PeerId remote) { remotes_.erase(remote); }

  void AddPollFds(std::vector<pollfd>* fds) const { link_.AddPollFds(fds); }
  void Handle(const pollfd* fds, size_t count, double now);
  // Joins (again) when it can, keeps the presence, checks the instances it plays with.
  void Tick(double now);
  void Flush() { link_.Flush(); }

  uint64_t Session() const { return session_; }

  // ClusterLink
  bool Sharing() const override { return session_ != 0; }
  void Add(const Ticket& ticket, bool front) override;
  void Withdraw(PeerId peer, uint64_t serial) override;
  void Strike(const std::string& address) override;
  void Forward(PeerId peer, const MatchMessage& message) override;
  void Left(PeerId peer) override;

 private:
  // The other side of a match across instances: its session, its player (or stand-in) and
  // the waiting spell that was paired.
  struct Other {
    uint64_t session = 0;
    uint64_t peer = 0;
    uint64_t serial = 0;
  };
  struct Pending {
    uint64_t serial = 0;
    uint64_t session = 0;  // of the match's instance
    double deadline = 0.0;
  };

  void Connect(double now);
  void Join(uint64_t session);
  void Lose(const std::string& why);
  void OnMessage(const std::string& payload);
  void OnPaired(const Ticket& first, const Ticket& second);
  void OnToGuest(const InstanceMessage& message);
  void OnToHost(const InstanceMessage& message);
  void OnGone(uint64_t session);
  void Publish(uint64_t session, const InstanceMessage& message);
  void Log(const std::string& line);

  MatchService& service_;
  std::string address_;  // of Redis, for the log
  std::string instance_;
  RedisLink link_;
  SharedQueue queue_;
  Presence presence_;
  uint64_t session_ = 0;  // 0: not sharing
  bool connecting_ = false;
  bool toldAlone_ = false;  // the log said this instance pairs alone
  bool sessionLost_ = false;
  double now_ = 0.0;
  double nextAttempt_ = 0.0;
  double nextBeat_ = 0.0;
  PeerId nextRemote_ = kFirstRemote;
  std::unordered_map<PeerId, Ticket> tickets_;  // this instance's, in the queue
  std::unordered_map<PeerId, Other> remotes_;   // stand-in -> the player it stands for
  std::unordered_map<PeerId, Other> relays_;    // relayed player -> its match's stand-in
  std::unordered_map<PeerId, Pending> pending_;
};

}  // namespace tev::match
