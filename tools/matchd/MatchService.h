// The match service's rules, apart from the network: players ask to be matched and are paired
// in the order they asked; one side of a pair chooses the map (or the service draws one when
// it does not answer in time) and both start on it; counts and rematch requests go across to
// the opponent; a rematch starts when both asked; the remaining side hears when the other
// leaves or drops, and goes back to the front of the queue when the match had not started.
// A connection that asks for nothing is let go after a while. Time comes in as seconds from
// any fixed start, so tests step it. Instances that share one queue (ClusterLink) pair players
// of two instances too: the match then runs on the older ticket's instance, where a stand-in
// peer takes the other player's place, and the other instance relays its player to it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "match/MatchWire.h"
#include "matchd/ClusterLink.h"
#include "matchd/CoolDowns.h"
#include "matchd/MatchLog.h"
#include "matchd/TokenBucket.h"

namespace tev::match {

// Why a message did nothing. The first three are faults of the sender and get a log line;
// the others happen in ordinary play.
enum class Ignored : uint8_t {
  Flood,         // over the peer's message rate
  Malformed,     // not one well-formed message
  OutOfPlace,    // a kind the service never gets, or one the match is not ready for
  LateNews,      // a count or rematch of a match that has just ended
  SecondStart,   // the other side's rematch start, after the first began the rematch
  RepeatedJoin,  // a join while already waiting
  StrayLeave,    // a leave while neither waiting nor matched
};
constexpr size_t kIgnoredKinds = 7;
const char* IgnoredName(Ignored reason);

class MatchService {
 public:
  struct Settings {
    double mapChoiceSeconds = 5.0;  // how long the choosing side may take
    // A peer may send `floodBurst` messages at once and `floodRate` a second after that;
    // beyond, its messages are dropped.
    double floodBurst = 40.0;
    double floodRate = 20.0;
    double logIntervalSeconds = 1.0;  // at most one drop line a peer in this time
    double idleSeconds = 30.0;        // a connection neither waiting nor matched is let go
    // A side that leaves before the start, or this soon after it, walked out of its pairing:
    // its address is struck (CoolDowns). The start is no line a sniper can be sure to beat.
    double earlyLeaveSeconds = 3.0;
    double ignoredSummarySeconds = 60.0;
    CoolDowns::Settings coolDowns;
    MatchLog::Limits log;
    uint32_t seed = 0;  // of the made-up names and drawn maps
  };
  using Send = std::function<void(PeerId peer, const std::vector<uint8_t>& bytes)>;
  using Log = std::function<void(const std::string& line)>;
  // Ends a connection the service lets go; the service forgets the peer itself.
  using Release = std::function<void(PeerId peer)>;

  MatchService(Settings settings, Send send, Log log, Release release = nullptr);

  // `address` is the peer's host without its port: what a reconnect keeps.
  void OnConnect(PeerId peer, const std::string& address, double now);
  void OnReceive(PeerId peer, const uint8_t* data, size_t size, double now);
  void OnDisconnect(PeerId peer, double now);
  // Runs what is due: maps drawn for sides that did not choose in time, players whose
  // cool-down ended, idle connections let go, the log's summaries.
  void Tick(double now);

  // Shares the queue with other instances from now on; null: pairs alone again.
  void SetCluster(ClusterLink* cluster) { cluster_ = cluster; }

  // What the shared queue decided, for this instance's players. `serial` names a waiting
  // spell; a player that has stopped waiting since is not paired, and its partner waits again,
  // at the front.
  void PairTickets(PeerId first, uint64_t firstSerial, PeerId second, uint64_t secondSerial,
                   double now);
  // This instance's older ticket was paired with `ticket` of another instance, which `remote`
  // (a peer number no connection has) stands for in the match that runs here. False when the
  // local player has stopped waiting since.
  bool PairWithRemote(PeerId local, uint64_t serial, PeerId remote, const Ticket& ticket,
                      double now);
  // This instance's player was paired into a match that runs on another instance: from now on
  // its messages are forwarded there. False when it has stopped waiting since.
  bool StartRelay(PeerId peer, uint64_t serial);
  // A message to the relayed player from its match.
  void DeliverRelayed(PeerId peer, const MatchMessage& message, double now);
  // Its match ended there, or its instance is gone: the player hears that the opponent left.
  void EndRelay(PeerId peer, double now);
  // A waiting player whose ticket went into a pairing that did not happen waits again, first.
  void Requeue(PeerId peer, uint64_t serial, double now);
  // The shared queue came (back): the waiting players go into it. It went: they wait here.
  void ShareWaiting(double now);
  void KeepWaiting(double now);

  // The bounded log, which the network side writes its lines to as well.
  MatchLog& Logger() { return log_; }

  size_t PlayerCount() const { return players_.size(); }
  size_t WaitingCount() const;
  size_t MatchCount() const { return matches_.size(); }
  // Messages dropped so far as faults of their senders (Flood, Malformed, OutOfPlace).
  uint64_t DroppedCount() const { return dropped_; }
  uint64_t IgnoredCount(Ignored reason) const { return ignored_[size_t(reason)]; }
  // Entries of the queues and deadlines, stale ones included: bounded by the players and
  // their matches, not by how much they send.
  size_t PendingCount() const {
    return waiting_.size() + cooling_.size() + mapDeadlines_.size() + idleDeadlines_.size();
  }

 private:
  // Relayed: in a match that runs on another instance.
  enum class State { Idle, Waiting, Matched, Relayed };
  struct Player {
    std::string address;
    std::string flag;
    std::string name;
    State state = State::Idle;
    uint64_t match = 0;
    int side = 0;
    uint64_t joinSerial = 0;
    double idleSince = 0.0;
    bool idleQueued = false;    // a deadline of idleDeadlines_ is this player's
    bool cooling = false;       // waits in cooling_, at coolingEntry
    bool remote = false;        // stands for a player of another instance
    bool relayStarted = false;  // its relayed match has had its first map
    std::multimap<double, PeerId>::iterator coolingEntry;
    TokenBucket messages;
    uint64_t unloggedDrops = 0;
    double lastDropLog = -1e9;
  };
  struct Match {
    PeerId sides[2] = {0, 0};
    bool started = false;  // the first map was given
    double startedAt = 0.0;
    bool choosing = true;
    bool rematchChosen = false;  // the map being chosen is a rematch's
    uint64_t choiceSerial = 0;
    bool rematch[2] = {false, false};
  };
  struct Waiter {
    PeerId peer;
    uint64_t joinSerial;
  };
  struct Deadline {
    double at;
    uint64_t id;          // a match, or a peer
    uint64_t serial = 0;  // of the map choice
  };

  void Ignore(PeerId peer, Player& player, Ignored reason, const std::string& why, double now);
  void Handle(PeerId peer, Player& player, const MatchMessage& message, double now);
  void Join(PeerId peer, Player& player, const MatchMessage& message, double now);
  void Enqueue(PeerId peer, Player& player, bool front, double now);
  std::optional<PeerId> PopWaiter();
  void PairWaiting(double now);
  void Pair(PeerId first, PeerId second, double now);
  bool IsWaiting(PeerId peer, uint64_t serial) const;
  // Takes the player out of the queue it waits in.
  void StopWaiting(PeerId peer, Player& player);
  void LeaveRelay(PeerId peer, Player& player);
  void AskForMap(uint64_t id, Match& match, int side, double now);
  void StartMatch(Match& match, int map, double now);
  // Ends the match `player` leaves; the opponent is told, and queued again at the front when
  // the match had not started.
  void EndMatch(Player& player, double now);
  void SetIdle(PeerId peer, Player& player, double now);
  void StopCooling(Player& player);
  void DrawDueMaps(double now);
  void ReleaseCooled(double now);
  void LetGoIdle(double now);
  void SummarizeIgnored(double now);
  void SendTo(PeerId peer, const MatchMessage& message);
  Player* Opponent(const Player& player, PeerId* peer);

  Settings settings_;
  Send send_;
  MatchLog log_;
  Release release_;
  ClusterLink* cluster_ = nullptr;
  std::mt19937 random_;
  CoolDowns coolDowns_;
  std::unordered_map<PeerId, Player> players_;
  std::unordered_map<uint64_t, Match> matches_;
  std::deque<Waiter> waiting_;             // may hold stale entries of players that left it
  std::multimap<double, PeerId> cooling_;  // by the end of their address's cool-down
  // In time order, since every deadline is now + the same span.
  std::deque<Deadline> mapDeadlines_;
  // At most one a player, so what a player sends cannot make it grow. Nearly in time order: a
  // deadline put back for a spell that began later may wait behind others a little.
  std::deque<Deadline> idleDeadlines_;
  uint64_t nextSerial_ = 1;
  uint64_t dropped_ = 0;
  std::array<uint64_t, kIgnoredKinds> ignored_{};
  std::array<uint64_t, kIgnoredKinds> ignoredSinceSummary_{};
  double summaryFrom_ = -1.0;  // the first ignored message since the last summary
  double lastPrune_ = -1.0;
};

}  // namespace tev::match
