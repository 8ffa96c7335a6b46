// The heads-up display of a match, across the top of the game scene: the time gauge, both
// flags and names (the player on the left, the opponent on the right) and both counts of
// boxes on goals. It only shows what the scene gives it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Node.h"

namespace tev {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace tev

class MatchHeader : public tev::Node {
 public:
  static MatchHeader* Create();
  const char* GetKind() const override { return "MatchHeader"; }

  // `info` is the match text cut at its bars: own flag, own name, opponent flag and name.
  void SetPlayers(const std::vector<std::string>& info);
  void SetCounts(int own, int opponent, int boxCount);
  void SetTimeLeft(float percent);

  tev::ProgressTimer* GetGauge() const { return gauge; }
  tev::Label* GetCount(int side) const { return counts[static_cast<size_t>(side)]; }
  tev::Label* GetName(int side) const { return names[static_cast<size_t>(side)]; }
  tev::Sprite* GetFlag(int side) const { return flags[static_cast<size_t>(side)]; }

 private:
  MatchHeader() = default;
  bool Init() override;

  tev::ProgressTimer* gauge = nullptr;
  std::array<tev::Sprite*, 2> flags{};
  std::array<tev::Label*, 2> names{};
  std::array<tev::Label*, 2> counts{};
};
