// The heads-up display over the board: the top bar (moves, target, live stars, stage plate,
// pause button), the match header, and the controls (the pad's group, restart and undo, the
// item buttons with their counts), all in the HUD layer. The scene decides what shows in a
// HudState; Refresh only draws it. The live stars and the match clock are drawn every frame.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "scene/GameTypes.h"

namespace tev {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace tev

class MatchHeader;

// What the HUD shows.
struct HudState {
  int gamePhase = GAME_PHASE_PLAY;
  GameMode mode = GAME_MODE_NORMAL;
  int control = CONTROL_PAD_RIGHT;
  std::array<int, kItemKindCount> items{};  // how many of each the player owns
  // a stage
  int moves = 0;
  int target = 0;  // the solution's moves
  int stage = 0;
  // a match: boxes on goals, both sides
  int ownBoxes = 0;
  int opponentBoxes = 0;
  int boxCount = 0;
};

// What the HUD's buttons do.
struct HudButtons {
  std::function<void()> pause;
  std::function<void()> restart;
  std::function<void(int item)> item;
};

class GameHud {
 public:
  // The HUD layer on `scene`, with the captions of language `language`.
  void Build(tev::Node* scene, int language, const HudButtons& on);
  void Refresh(const HudState& state);
  // Earned stars light up; a star lost to too many moves plays its loss and goes, and lights
  // again when undo brings the count back under its limit.
  void ShowLiveStars(int earned);
  // `info` is the match text cut at its bars.
  void SetMatchPlayers(const std::vector<std::string>& info);
  void ShowTimeLeft(float percent);
  // The undo button has no click: it acts while held.
  bool IsUndoHeld() const;

  tev::Node* GetLayer() const { return hudLayer; }
  tev::Node* GetPadGroup() const { return padGroup; }
  tev::Button* GetPauseButton() const { return pauseButton; }
  tev::Button* GetUndoButton() const { return undoButton; }
  tev::Button* GetItemButton(int item) const { return itemButtons[static_cast<size_t>(item)]; }
  tev::Sprite* GetStar(int i) const { return stars[static_cast<size_t>(i)]; }
  tev::Label* GetMovesLabel() const { return movesLabel; }
  MatchHeader* GetMatchHeader() const { return matchHeader; }

 private:
  void BuildTopBar(int language, const std::function<void()>& pause);
  void BuildControls(const HudButtons& on);
  void RefreshControls(const HudState& state);
  void RefreshStageBar(const HudState& state);
  void RefreshMatchHeader(const HudState& state);

  // all held by the tree
  tev::Node* hudLayer = nullptr;
  tev::Label* movesLabel = nullptr;
  tev::Label* targetLabel = nullptr;
  std::array<tev::Sprite*, 3> stars{};
  tev::Node* stagePlate = nullptr;
  tev::Label* stageLabel = nullptr;
  tev::Button* pauseButton = nullptr;
  MatchHeader* matchHeader = nullptr;
  tev::Node* padGroup = nullptr;
  tev::Node* restartGroup = nullptr;
  tev::Button* undoButton = nullptr;
  tev::Node* itemGroup = nullptr;
  std::array<tev::Button*, kItemKindCount> itemButtons{};
  std::array<tev::Label*, kItemKindCount> itemCountLabels{};
};
