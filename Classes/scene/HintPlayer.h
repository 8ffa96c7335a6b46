// The hint's playback: the bar with its step buttons, slider and skip, and the moves it
// plays, `playbackMoves` (the stage's solution; once the game is over, the player's own
// moves), as far as `replayStep`. It plays them on a PlaybackTarget, the scene's board.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace tev {
class Button;
class Node;
class Sprite;
}  // namespace tev

class Board;

// Where the playback plays: the board with its sprites.
class PlaybackTarget {
 public:
  virtual const Board& GetBoard() const = 0;
  virtual bool PlayerAction(const std::string& move, bool instant) = 0;
  virtual bool PlayerUndo(bool instant) = 0;
  // The walls, boxes and worker back to the start.
  virtual void SetBlock() = 0;

 protected:
  ~PlaybackTarget() = default;
};

// What the bar's buttons do.
struct HintBarButtons {
  std::function<void()> back;
  std::function<void()> forward;
  std::function<void()> skip;
};

class HintPlayer {
 public:
  // The bar, hidden, in `hudLayer`.
  void Build(tev::Node* hudLayer, const HintBarButtons& on);

  // Plays `moves` on from step `step`.
  void Start(const std::string& moves, int step);
  // Replays the game's final `moves`, from the step set now.
  void SetPlaybackMoves(const std::string& moves) { playbackMoves = moves; }
  void SetReplayStep(int step) { replayStep = step; }
  // Goes to `step`, kept within the playback.
  void SeekReplayStep(int step);

  // One solution move per finished step. Own moves that the solution does not start with
  // are dropped first: the board goes back to the start. False when the playback waits at
  // its end and nothing changed.
  bool AutoplayStep(PlaybackTarget& target);
  // Plays the rest of the solution at once. True when it first went back to the start.
  bool FastForward(PlaybackTarget& target);
  // Replays or takes back moves at once until the board shows `replayStep` moves.
  void BringBoardToReplayStep(PlaybackTarget& target);

  // Whether a touch at `world` takes the slider (a generous reach round it), or, once taken,
  // still moves it (a wider one).
  bool CatchesSlider(tev::Vec2 world) const;
  bool FollowsSlider(tev::Vec2 world) const;
  // The step under `world` on the slider.
  void SeekSlider(tev::Vec2 world);

  // Shows or hides the bar; shown, the step buttons offer what is left either way.
  void Refresh(bool shown);
  // The slider's knob on `replayStep`.
  void PlaceKnob();

  int GetReplayStep() const { return replayStep; }
  const std::string& GetPlaybackMoves() const { return playbackMoves; }
  tev::Node* GetHintBar() const { return hintBar; }
  tev::Sprite* GetHintSlider() const { return hintSlider; }

 private:
  int GetPlaybackCount() const;
  void ResetPlayback(PlaybackTarget& target);

  std::string playbackMoves;
  int replayStep = 0;
  // all held by the tree
  tev::Node* hintBar = nullptr;
  tev::Button* hintBackButton = nullptr;
  tev::Button* hintForwardButton = nullptr;
  tev::Sprite* hintSlider = nullptr;
  tev::Sprite* hintKnob = nullptr;
};
