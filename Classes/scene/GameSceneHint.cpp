// Hint playback: the autoplay of the stage's solution, fast-forward, scrubbing with the slider
// and the step buttons, and skip. After a game the same controls replay the player's own moves.
#include <algorithm>

#include "audio/AudioManager.h"
#include "core/MoveNotation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Sprite.h"
#include "scene/GameScene.h"
#include "scene/SceneNodes.h"

namespace {

constexpr float kBarY = 74.5f;

bool IsPrefix(const std::string& prefix, const std::string& of) {
  return of.compare(0, prefix.size(), prefix) == 0 && prefix.size() <= of.size();
}

}  // namespace

void GameScene::BuildHintBar() {
  hintBar = tev::Node::Create();
  hintBar->SetVisible(false);
  hudLayer->AddChild(hintBar);
  AddSceneSprite(hintBar, "ingame_bottom.webp", {360, 76}, -10);

  hintBackButton = AddSceneButton(hintBar, "ingame_item_hint_left.webp", {74.5f, kBarY},
                                  [this] { OnClick_CursorMove(true); });
  hintForwardButton = AddSceneButton(hintBar, "ingame_item_hint_right.webp", {470.5f, kBarY},
                                     [this] { OnClick_CursorMove(false); });

  hintSlider = AddSceneSprite(hintBar, "ingame_item_hint_playtime.webp", {272.5f, kBarY});
  hintKnob = AddSceneSprite(hintSlider, "ingame_item_hint_play.webp",
                            {0, hintSlider->GetContentSize().height / 2});
  auto* listener = tev::EventListenerTouchOneByOne::Create();
  listener->onTouchBegan = [this](tev::Touch* t, tev::Event* e) {
    return onTouchCursor_Began(t, e);
  };
  listener->onTouchMoved = [this](tev::Touch* t, tev::Event* e) { onTouchCursor_Moved(t, e); };
  listener->onTouchEnded = [this](tev::Touch* t, tev::Event* e) { onTouchCursor_Ended(t, e); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, hintSlider);

  AddSceneButton(hintBar, "ingame_item_hint_skip.webp", {629, kBarY}, [this] { OnClick_Clear(); });
}

void GameScene::RefreshHintBar() {
  hintBar->SetVisible(true);
  hintSlider->SetVisible(true);
  hintBackButton->SetEnabled(replayStep >= 1);
  hintForwardButton->SetEnabled(replayStep < GetMoveCount(playbackMoves));
  Refresh_Cursor();
}

// Own moves that the solution does not start with are dropped: the board goes back to the
// start, from which the solution plays.
void GameScene::ResetPlayback() {
  SetBlock();
  replayStep = 0;
  needsRefresh = true;
}

// One solution move per finished step; the after-move check then ends a cleared stage.
void GameScene::HintAutoplayStep() {
  const std::string& history = board.GetMoveHistory();
  const std::string& solution = board.GetSolution();
  if (history == solution) return;
  if (!IsPrefix(history, solution)) {
    ResetPlayback();
    return;
  }
  if (PlayerAction(GetMoveAction(solution, static_cast<int>(history.size())), false)) ++replayStep;
  needsRefresh = true;
}

// Plays the rest of the solution at once. A solution move the board refuses, or one it
// records differently, stops it, so a damaged solution cannot hang the game.
void GameScene::FastForward() {
  const std::string& solution = board.GetSolution();
  bool reset = false;
  while (board.GetMoveHistory().size() != solution.size()) {
    const std::string& history = board.GetMoveHistory();
    if (!IsPrefix(history, solution)) {
      // Once from the player's own moves; a second time means the solution itself strays.
      if (reset) break;
      ResetPlayback();
      reset = true;
      continue;
    }
    if (!PlayerAction(GetMoveAction(solution, static_cast<int>(history.size())), true)) break;
    ++replayStep;
  }
}

void GameScene::OnClick_CursorMove(bool back) {
  audio->playEff("1");
  const int step = replayStep;
  if (gamePhase == GAME_PHASE_AUTOPLAY) {
    FastForward();
    gamePhase = GAME_PHASE_SCRUB;
  }
  replayStep = std::clamp(step + (back ? -1 : 1), 0, GetMoveCount(playbackMoves));
  Refresh();
}

void GameScene::SetReplayStepFromSlider(tev::Touch* touch) {
  const float width = hintSlider->GetContentSize().width;
  const int count = GetMoveCount(playbackMoves);
  const float x = hintSlider->ConvertToNodeSpace(touch->GetLocation()).x;
  const int step = width > 0 ? static_cast<int>(x * count / width) : 0;
  replayStep = std::clamp(step, 0, count);
  Refresh();
}

bool GameScene::onTouchCursor_Began(tev::Touch* touch, tev::Event*) {
  if (!hintSlider->IsVisible()) return false;
  const tev::Size size = hintSlider->GetContentSize();
  const tev::Rect reach(-20, -1.5f * size.height, size.width + 40, 4 * size.height);
  if (!reach.ContainsPoint(hintSlider->ConvertToNodeSpace(touch->GetLocation()))) return false;
  if (gamePhase == GAME_PHASE_AUTOPLAY) {
    FastForward();
    gamePhase = GAME_PHASE_SCRUB;
  }
  SetReplayStepFromSlider(touch);
  return true;
}

void GameScene::onTouchCursor_Moved(tev::Touch* touch, tev::Event*) {
  const tev::Size size = hintSlider->GetContentSize();
  const tev::Rect reach(-size.width / 2, -1.5f * size.height, 2 * size.width, 4 * size.height);
  if (reach.ContainsPoint(hintSlider->ConvertToNodeSpace(touch->GetLocation()))) {
    SetReplayStepFromSlider(touch);
  }
}

void GameScene::onTouchCursor_Ended(tev::Touch*, tev::Event*) {}

void GameScene::Refresh_Cursor() {
  const int count = GetMoveCount(playbackMoves);
  const float width = hintSlider->GetContentSize().width;
  hintKnob->SetPositionX(count > 0 ? width * replayStep / count : 0);
  if (gamePhase == GAME_PHASE_SCRUB || gamePhase == GAME_PHASE_OVER) BringBoardToReplayStep();
}

// Replays or takes back moves at once until the board shows `replayStep` moves of the
// playback. A move the board refuses stops it, as in FastForward.
void GameScene::BringBoardToReplayStep() {
  bool reset = false;
  while (GetMoveCount(board.GetMoveHistory()) != replayStep) {
    const std::string& history = board.GetMoveHistory();
    if (!IsPrefix(history, playbackMoves)) {
      if (reset) break;
      SetBlock();
      reset = true;
    } else if (GetMoveCount(history) < replayStep) {
      if (!PlayerAction(GetMoveAction(playbackMoves, static_cast<int>(history.size())), true))
        break;
    } else if (!PlayerUndo(true)) {
      break;
    }
  }
}

// Skip: during the hint, the rest of the solution is played and the game ends as a win;
// otherwise it brings back the result popup.
void GameScene::OnClick_Clear() {
  audio->playEff("1");
  if (gamePhase == GAME_PHASE_AUTOPLAY || gamePhase == GAME_PHASE_SCRUB) {
    FastForward();
    RunGameAction(GAME_ACTION_END, {1});
    return;
  }
  ReopenResultPopup();
}
