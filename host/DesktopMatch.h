// The desktop host's game service for head-to-head matches, played through the match service
// (tools/matchd). The host begins matching as a phone's game service would: it opens the
// game's matching popup with the player's own flag and name, connects to the service and
// queues the player there. Then it carries the match both ways: the service's pairing, map request,
// start, opponent's counts, rematch requests and departures become the game's entry-point calls and
// messages; the game's map choice, counts, rematch requests and exits become service messages.
// Without a service, or when it cannot be reached, the popup waits out its time and the game
// plays a substitute. Everything reaches the game on the frame-loop thread, in a frame step.
#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/MatchClient.h"

namespace tev::host {

class DesktopMatch {
 public:
  struct Settings {
    std::string server;  // "HOST:PORT"; empty: no service
    std::string flag;    // a country code; anything else shows as "none"
    std::string name;    // a made-up one when it cannot be shown
  };

  // Connects only when a match is asked for.
  explicit DesktopMatch(Settings settings);
  ~DesktopMatch();
  DesktopMatch(const DesktopMatch&) = delete;
  DesktopMatch& operator=(const DesktopMatch&) = delete;

  // Opens the matching popup and asks the service for an opponent. Does nothing while a
  // match is being looked for or played.
  void StartMatching();
  // The game's numbered messages; the ones of a match go to the service.
  void OnGameMessage(int code, int a);

  // How often the game was handed each service event, for scripts that wait for the other
  // program: "paired", "start" (of a match or a rematch), "count", "rematch" (the opponent
  // asked), "left" (the opponent), "lost" (the service).
  static const std::vector<std::string>& EventNames();
  int EventCount(const std::string& event) const;
  const std::string& Flag() const { return flag_; }
  const std::string& Name() const { return name_; }

 private:
  enum class State { Idle, Waiting, Matched };

  void OnFrame();
  void OnService(const match::MatchMessage& message);
  void OnConnectionEnded(bool lost);
  void Connect();
  void Count(const char* event) { ++events_[event]; }

  Settings settings_;
  std::mt19937 random_;
  std::string flag_;
  std::string name_;
  std::unique_ptr<MatchClient> client_;
  bool connected_ = false;
  bool joinPending_ = false;  // a request waits for the connection
  State state_ = State::Idle;
  bool mapRequested_ = false;
  bool started_ = false;  // the match of the pairing has started
  std::string opponentFlag_;
  std::string opponentName_;
  std::map<std::string, int> events_;
  int frameHook_ = 0;
};

}  // namespace tev::host
