// The scene's side of input: the pad and the keys reach the direction input, a touch on the
// board aims an item or drags, and the held input becomes a step whenever the worker is idle.
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "scene/GameScene.h"
#include "state/MainManager.h"

bool GameScene::onTouchControl_Began(tev::Touch* touch, tev::Event*) {
  return input.BeginPadTouch(touch->GetLocation());
}

void GameScene::onTouchControl_Moved(tev::Touch* touch, tev::Event*) {
  input.MovePadTouch(touch->GetLocation());
}

void GameScene::onTouchControl_Ended(tev::Touch*, tev::Event*) {
  input.ReleasePad();
}

void GameScene::onTouchControl_Cancelled(tev::Touch*, tev::Event*) {
  input.ReleasePad();
}

bool GameScene::IsAiming() const {
  return gamePhase == GAME_PHASE_BOMB || gamePhase == GAME_PHASE_TELEPORT;
}

bool GameScene::IsDragging() const {
  return gamePhase == GAME_PHASE_PLAY && main->GetControl() == CONTROL_DRAG;
}

bool GameScene::onTouchMap_Began(tev::Touch* touch, tev::Event*) {
  const bool dragging = IsDragging();
  if (!boardView.IsOnBoard(touch->GetLocation(), dragging ? DirectionInput::kDragReachBelow : 0)) {
    return false;
  }
  if (IsAiming()) {
    Refresh_ItemCursor(boardView.GetCellAt(touch->GetLocation()));
  } else if (dragging) {
    input.BeginDrag(touch->GetLocation());
  }
  return true;
}

void GameScene::onTouchMap_Moved(tev::Touch* touch, tev::Event*) {
  if (IsAiming()) {
    Refresh_ItemCursor(boardView.GetCellAt(touch->GetLocation()));
  } else if (IsDragging()) {
    input.MoveDrag(touch->GetLocation());
  }
}

void GameScene::onTouchMap_Ended(tev::Touch* touch, tev::Event*) {
  if (IsAiming()) {
    Refresh_ItemCursor(boardView.GetCellAt(touch->GetLocation()));
  } else if (IsDragging()) {
    input.EndDrag();
  }
}

// Runs from the update while the game is in free play and the board is not cleared.
void GameScene::UpdateHeldInput(float dt) {
  if (const char letter = input.GetHeldLetter(); letter != 0 && PlayerAction(letter, false)) {
    needsRefresh = true;
  }
  if (hud.IsUndoHeld() && PlayerUndo(false)) needsRefresh = true;
  if (main->GetControl() != CONTROL_DRAG) return;
  if (const char letter = input.UpdateDrag(dt); letter != 0) {
    PlayerAction(letter, false);
    needsRefresh = true;
  }
}

// The keys are not held to free play: only the worker's idle test stops them.
void GameScene::OnKeyReleased(tev::KeyCode key) {
  if (key == tev::KeyCode::Back || key == tev::KeyCode::Pause) {
    QueuePause();
    return;
  }
  if (const char* move = DirectionInput::GetArrowMove(key)) {
    PlayerAction(move, false);
    Refresh();
  }
  if (const auto animation = DirectionInput::GetAnimationKey(key)) {
    boardView.PlayAnimationOnce(*animation);
  }
  if (const char* move = DirectionInput::GetDeveloperMove(key)) {
    PlayerAction(move, false);
    Refresh();
  }
}
