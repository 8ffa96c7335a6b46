// The scene's share of a match: the race (its rules in the MatchRace) against the opponent
// of the match text, the count it reports to the host while it runs, and what its end pays
// and stores. The scene feeds it the frames and does what a step asks: redraw, end the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/MatchRace.h"

class Board;
class MainManager;
class MetaInfo;
class NetworkManager;

class MatchPlay {
 public:
  MatchPlay(NetworkManager* network, MainManager* main, const MetaInfo& meta);

  // The race on map `map`, loaded into `board`, against the opponent of match text `info`.
  void Start(const std::string& info, int map, const Board& board);
  bool IsOn() const { return match != nullptr; }

  // One frame with the player's count `own`, which goes to the host when the race asks.
  MatchRace::Step Advance(float dt, int own);
  // The player's count once more, after an end by the opponent finishing.
  void Report(int own);
  // The host's word: the opponent's count, or that the match is over.
  void SetOpponentBoxesOnGoal(int count);
  void EndByMessage();
  // The end with `result` on map `map`: the final count, the win's gold and score, the ghost.
  // The result popup's list.
  std::vector<int> End(int result, int own, int map);

  float GetTimeLeftPercent() const { return match->GetTimeLeftPercent(); }
  // The match rules; null outside a match.
  const MatchRace* GetMatch() const { return match.get(); }
  // The match text cut at its bars: own flag, own name, opponent flag and name.
  const std::vector<std::string>& GetOpponentInfo() const { return opponentInfo; }

 private:
  NetworkManager* network;
  MainManager* main;
  const MetaInfo& meta;
  std::vector<std::string> opponentInfo;
  std::unique_ptr<MatchRace> match;
};
