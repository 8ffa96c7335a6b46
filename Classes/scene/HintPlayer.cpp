/*
 * Steps a board through a text of moves and shows the position on a slider. The board's move
 * history is compared with that text to find the next move, so the board itself tells how far the
 * playback is. AutoplayStep and FastForward follow the board's solution and count `replayStep` up;
 * BringBoardToReplayStep works the other way, moving the board to a `replayStep` set by the
 * buttons or the slider. Build must run before the slider and refresh methods, which use its
 * nodes.
 */
#include "scene/HintPlayer.h"

#include <algorithm>

#include "core/Board.h"
#include "core/MoveNotation.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Sprite.h"
#include "scene/SceneNodes.h"

namespace {

constexpr float kBarY = 74.5f;

// An empty `prefix` matches, so a board without moves counts as on course; a prefix longer than
// `of` does not match.
bool IsPrefix(const std::string& prefix, const std::string& of) {
  return of.compare(0, prefix.size(), prefix) == 0 && prefix.size() <= of.size();
}

}  // namespace

void HintPlayer::Build(tev::Node* hudLayer, const HintBarButtons& on) {
  hintBar = tev::Node::Create();
  hintBar->SetVisible(false);
  hudLayer->AddChild(hintBar);
  AddSceneSprite(hintBar, "ingame_bottom.webp", {360, 76}, -10);
  hintBackButton = AddSceneButton(hintBar, "ingame_item_hint_left.webp", {74.5f, kBarY}, on.back);
  hintForwardButton =
      AddSceneButton(hintBar, "ingame_item_hint_right.webp", {470.5f, kBarY}, on.forward);
  hintSlider = AddSceneSprite(hintBar, "ingame_item_hint_playtime.webp", {272.5f, kBarY});
  hintKnob = AddSceneSprite(hintSlider, "ingame_item_hint_play.webp",
                            {0, hintSlider->GetContentSize().height / 2});
  AddSceneButton(hintBar, "ingame_item_hint_skip.webp", {629, kBarY}, on.skip);
}

void HintPlayer::Start(const std::string& moves, int step) {
  replayStep = step;
  playbackMoves = moves;
}

int HintPlayer::GetPlaybackCount() const {
  return GetMoveCount(playbackMoves);
}

void HintPlayer::SeekReplayStep(int step) {
  replayStep = std::clamp(step, 0, GetPlaybackCount());
}

// The player's own moves that the solution does not start with are dropped: the board goes
// back to the start, from which the solution plays.
void HintPlayer::ResetPlayback(PlaybackTarget& target) {
  target.SetBlock();
  replayStep = 0;
}

bool HintPlayer::AutoplayStep(PlaybackTarget& target) {
  const Board& board = target.GetBoard();
  const std::string& history = board.GetMoveHistory();
  const std::string& solution = board.GetSolution();
  if (history == solution) return false;
  if (!IsPrefix(history, solution)) {
    ResetPlayback(target);
    return true;
  }
  // The history's length is the offset of the next move in the solution text, whereas `replayStep`
  // counts moves. It rises only if the board took the move.
  if (target.PlayerAction(GetMoveAction(solution, static_cast<int>(history.size())), false)) {
    ++replayStep;
  }
  return true;
}

// A solution move the board refuses, or one it records differently, stops it, so a damaged
// solution cannot hang the game.
bool HintPlayer::FastForward(PlaybackTarget& target) {
  const Board& board = target.GetBoard();
  const std::string& solution = board.GetSolution();
  bool reset = false;
  while (board.GetMoveHistory().size() != solution.size()) {
    const std::string& history = board.GetMoveHistory();
    if (!IsPrefix(history, solution)) {
      // Once from the player's own moves; a second time means the solution itself strays.
      if (reset) break;
      ResetPlayback(target);
      reset = true;
      continue;
    }
    if (!target.PlayerAction(GetMoveAction(solution, static_cast<int>(history.size())), true)) {
      break;
    }
    ++replayStep;
  }
  return reset;
}

// A move the board refuses stops it, as in FastForward.
void HintPlayer::BringBoardToReplayStep(PlaybackTarget& target) {
  const Board& board = target.GetBoard();
  bool reset = false;
  // Each pass plays a move when the board is behind, undoes one when it is ahead, or resets a
  // strayed board once. With 5 moves made and `replayStep` 3, two undos end the loop. `replayStep`
  // itself is not changed.
  while (GetMoveCount(board.GetMoveHistory()) != replayStep) {
    const std::string& history = board.GetMoveHistory();
    if (!IsPrefix(history, playbackMoves)) {
      if (reset) break;
      target.SetBlock();
      reset = true;
    } else if (GetMoveCount(history) < replayStep) {
      if (!target.PlayerAction(GetMoveAction(playbackMoves, static_cast<int>(history.size())),
                               true)) {
        break;
      }
    } else if (!target.PlayerUndo(true)) {
      break;
    }
  }
}

bool HintPlayer::CatchesSlider(tev::Vec2 world) const {
  if (!hintSlider->IsVisible()) return false;
  const tev::Size size = hintSlider->GetContentSize();
  // In the slider's own coordinates: 20 to spare at either end, and from -1.5 to 2.5 heights
  // vertically, so a height of 20 reaches from -30 to 50.
  const tev::Rect reach(-20, -1.5f * size.height, size.width + 40, 4 * size.height);
  return reach.ContainsPoint(hintSlider->ConvertToNodeSpace(world));
}

bool HintPlayer::FollowsSlider(tev::Vec2 world) const {
  const tev::Size size = hintSlider->GetContentSize();
  const tev::Rect reach(-size.width / 2, -1.5f * size.height, 2 * size.width, 4 * size.height);
  return reach.ContainsPoint(hintSlider->ConvertToNodeSpace(world));
}

void HintPlayer::SeekSlider(tev::Vec2 world) {
  const float width = hintSlider->GetContentSize().width;
  const int count = GetPlaybackCount();
  const float x = hintSlider->ConvertToNodeSpace(world).x;
  // The cast drops the fraction: x = 59 on a width of 200 with 10 moves gives 2.95, so step 2.
  // Positions beyond the ends are clamped by SeekReplayStep.
  SeekReplayStep(width > 0 ? static_cast<int>(x * count / width) : 0);
}

void HintPlayer::Refresh(bool shown) {
  hintBar->SetVisible(shown);
  hintSlider->SetVisible(shown);
  if (!shown) return;
  hintBackButton->SetEnabled(replayStep >= 1);
  hintForwardButton->SetEnabled(replayStep < GetPlaybackCount());
}

void HintPlayer::PlaceKnob() {
  const int count = GetPlaybackCount();
  const float width = hintSlider->GetContentSize().width;
  // The reverse of SeekSlider: step 3 of 12 on a width of 200 puts the knob at 50. Without moves
  // it rests at 0, which avoids dividing by zero.
  hintKnob->SetPositionX(count > 0 ? width * replayStep / count : 0);
}
