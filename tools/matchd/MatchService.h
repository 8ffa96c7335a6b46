// The match service's rules, apart from the network: players ask to be matched and are paired
// in the order they asked; one side of a pair chooses the map (or the service draws one when
// it does not answer in time) and both start on it; counts and rematch requests go across to
// the opponent; a rematch starts when both asked; the remaining side hears when the other
// leaves or drops. Time comes in as seconds from any fixed start, so tests step it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "matchd/MatchWire.h"

namespace tev::match {

using PeerId = uint32_t;

class MatchService {
 public:
  struct Settings {
    double mapChoiceSeconds = 5.0;  // how long the choosing side may take
    // A peer may send `floodBurst` messages at once and `floodRate` a second after that;
    // beyond, its messages are dropped.
    double floodBurst = 40.0;
    double floodRate = 20.0;
    double logIntervalSeconds = 1.0;  // at most one drop line a peer in this time
    uint32_t seed = 0;                // of the made-up names and drawn maps
  };
  using Send = std::function<void(PeerId peer, const std::vector<uint8_t>& bytes)>;
  using Log = std::function<void(const std::string& line)>;

  MatchService(Settings settings, Send send, Log log);

  void OnConnect(PeerId peer, const std::string& address, double now);
  void OnReceive(PeerId peer, const uint8_t* data, size_t size, double now);
  void OnDisconnect(PeerId peer, double now);
  // Runs what is due: maps drawn for sides that did not choose in time.
  void Tick(double now);

  size_t PlayerCount() const { return players_.size(); }
  size_t WaitingCount() const;
  size_t MatchCount() const { return matches_.size(); }
  // Messages dropped so far (malformed, out of place or over the flood limit).
  uint64_t DroppedCount() const { return dropped_; }

 private:
  enum class State { Idle, Waiting, Matched };
  struct Player {
    std::string address;
    std::string flag;
    std::string name;
    State state = State::Idle;
    uint64_t match = 0;
    int side = 0;
    uint64_t joinSerial = 0;
    double tokens = 0.0;
    double tokensAt = 0.0;
    uint64_t unloggedDrops = 0;
    double lastDropLog = -1e9;
  };
  struct Match {
    PeerId sides[2] = {0, 0};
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
    uint64_t match;
    uint64_t choiceSerial;
  };

  bool TakeToken(Player& player, double now);
  void Drop(PeerId peer, Player& player, const std::string& why, double now);
  void Handle(PeerId peer, Player& player, const MatchMessage& message, double now);
  void Join(PeerId peer, Player& player, const MatchMessage& message, double now);
  std::optional<PeerId> PopWaiter();
  void PairWaiting(double now);
  void AskForMap(uint64_t id, Match& match, int side, double now);
  void StartMatch(Match& match, int map);
  void EndMatch(Player& player);
  void SendTo(PeerId peer, const MatchMessage& message);
  Player* Opponent(const Player& player, PeerId* peer);

  Settings settings_;
  Send send_;
  Log log_;
  std::mt19937 random_;
  std::unordered_map<PeerId, Player> players_;
  std::unordered_map<uint64_t, Match> matches_;
  std::deque<Waiter> waiting_;      // may hold stale entries of players that left the queue
  std::deque<Deadline> deadlines_;  // in time order: every deadline is now + the same span
  uint64_t nextSerial_ = 1;
  uint64_t dropped_ = 0;
};

}  // namespace tev::match
