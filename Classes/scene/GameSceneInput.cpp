// Input: the pad, dragging on the board, the held undo button and the keys. Touches only mark
// a held direction; the per-frame update turns it into a step whenever the worker is idle.
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Sprite.h"
#include "scene/GameScene.h"
#include "scene/SceneNodes.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

namespace {

constexpr float kHeldScale = 1.1f;
constexpr int kControlDrag = 2;
// In drag control the board takes touches this far below its square too.
constexpr float kDragReachBelow = 160;

struct ArrowKey {
  tev::KeyCode key;
  char letter;
};
constexpr ArrowKey kArrowKeys[] = {
    {tev::KeyCode::Up, 'u'},
    {tev::KeyCode::Down, 'd'},
    {tev::KeyCode::Left, 'l'},
    {tev::KeyCode::Right, 'r'},
};

struct DeveloperKey {
  tev::KeyCode key;
  const char* move;
};

// A bomb or a teleport on one of the eight neighbours, spending no item.
constexpr DeveloperKey kDeveloperKeys[] = {
    {tev::KeyCode::Q, "b4949"}, {tev::KeyCode::W, "b4950"}, {tev::KeyCode::E, "b4951"},
    {tev::KeyCode::A, "b5049"}, {tev::KeyCode::D, "b5051"}, {tev::KeyCode::Z, "b5149"},
    {tev::KeyCode::X, "b5150"}, {tev::KeyCode::C, "b5151"}, {tev::KeyCode::R, "t4949"},
    {tev::KeyCode::T, "t4950"}, {tev::KeyCode::Y, "t4951"}, {tev::KeyCode::F, "t5049"},
    {tev::KeyCode::H, "t5051"}, {tev::KeyCode::V, "t5149"}, {tev::KeyCode::B, "t5150"},
    {tev::KeyCode::N, "t5151"},
};

// Q, W, E and R also show one round of a character animation, for checking the art.
struct AnimationKey {
  tev::KeyCode key;
  PlayerAnimation animation;
};
constexpr AnimationKey kAnimationKeys[] = {
    {tev::KeyCode::Q, PLAYER_ANIMATION_IDLE},
    {tev::KeyCode::W, PLAYER_ANIMATION_WALK},
    {tev::KeyCode::E, PLAYER_ANIMATION_WORK},
    {tev::KeyCode::R, PLAYER_ANIMATION_AFTER},
};

bool IsInside(const tev::Node* node, tev::Vec2 world) {
  return tev::Rect({0, 0}, node->GetContentSize()).ContainsPoint(node->ConvertToNodeSpace(world));
}

float AngleOf(tev::Vec2 v) {
  return std::atan2(v.y, v.x);
}

}  // namespace

// The upper bound of a sector belongs to it, so a touch on a diagonal takes the lower sector.
int GameScene::GetDirectionSector(float angle) const {
  if (angle < -tev::kPi / 4) angle += 2 * tev::kPi;
  for (int i = 0; i < kPadButtonCount; ++i) {
    const float start = sectorStarts[static_cast<size_t>(i)];
    if (start < angle && angle <= start + tev::kPi / 2) return i;
  }
  return -1;
}

void GameScene::SetHeldPadButton(int index) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    padButtons[static_cast<size_t>(i)]->SetScale(i == index ? kHeldScale : 1.0f);
  }
}

bool GameScene::onTouchControl_Began(tev::Touch* touch, tev::Event*) {
  if (!padGroup->IsVisible()) return false;
  const int sector =
      GetDirectionSector(AngleOf(padGroup->ConvertToNodeSpace(touch->GetLocation())));
  if (sector < 0 || !IsInside(padButtons[static_cast<size_t>(sector)], touch->GetLocation())) {
    return false;
  }
  SetHeldPadButton(sector);
  return true;
}

// Sliding off a button releases it; sliding onto a neighbour holds that one.
void GameScene::onTouchControl_Moved(tev::Touch* touch, tev::Event*) {
  const int sector =
      GetDirectionSector(AngleOf(padGroup->ConvertToNodeSpace(touch->GetLocation())));
  const bool onButton =
      sector >= 0 && IsInside(padButtons[static_cast<size_t>(sector)], touch->GetLocation());
  SetHeldPadButton(onButton ? sector : -1);
}

void GameScene::onTouchControl_Ended(tev::Touch*, tev::Event*) {
  SetHeldPadButton(-1);
}

void GameScene::onTouchControl_Cancelled(tev::Touch*, tev::Event*) {
  SetHeldPadButton(-1);
}

Cell GameScene::TouchToCell(tev::Touch* touch) const {
  const tev::Vec2 local = effectLayer->ConvertToNodeSpace(touch->GetLocation()) / meta->tileSize;
  const int x = static_cast<int>(std::lround(local.x));
  const int y = static_cast<int>(std::lround(local.y));
  return {x, board.GetHeight() - 1 - y};
}

bool GameScene::onTouchMap_Began(tev::Touch* touch, tev::Event*) {
  const tev::Vec2 local = boardRoot->ConvertToNodeSpace(touch->GetLocation());
  const float half = meta->boardSize.width / 2;
  const bool dragging = gamePhase == GAME_PHASE_PLAY && main->GetControl() == kControlDrag;
  const float bottom = dragging ? -half - kDragReachBelow : -half;
  if (local.x < -half || local.x > half || local.y < bottom || local.y > half) return false;
  if (gamePhase == GAME_PHASE_BOMB || gamePhase == GAME_PHASE_TELEPORT) {
    Refresh_ItemCursor(TouchToCell(touch));
  } else if (dragging) {
    dragAnchor = dragPoint = touch->GetLocation();
  }
  return true;
}

void GameScene::onTouchMap_Moved(tev::Touch* touch, tev::Event*) {
  if (gamePhase == GAME_PHASE_BOMB || gamePhase == GAME_PHASE_TELEPORT) {
    Refresh_ItemCursor(TouchToCell(touch));
  } else if (gamePhase == GAME_PHASE_PLAY && main->GetControl() == kControlDrag) {
    dragPoint = touch->GetLocation();
  }
}

void GameScene::onTouchMap_Ended(tev::Touch* touch, tev::Event*) {
  if (gamePhase == GAME_PHASE_BOMB || gamePhase == GAME_PHASE_TELEPORT) {
    Refresh_ItemCursor(TouchToCell(touch));
  } else if (gamePhase == GAME_PHASE_PLAY && main->GetControl() == kControlDrag) {
    dragDirection = -1;
    dragAnchor = dragPoint = tev::Vec2();
  }
}

// Runs from the update while the game is in free play and the board is not cleared.
void GameScene::UpdateHeldInput(float dt) {
  for (size_t i = 0; i < padButtons.size(); ++i) {
    if (padButtons[i]->GetScale() > 1.0f && PlayerAction(directionLetters[i], false)) {
      needsRefresh = true;
    }
  }
  if (IsSceneButtonHeld(undoButton) && PlayerUndo(false)) needsRefresh = true;
  if (main->GetControl() == kControlDrag) UpdateDrag(dt);
}

// The anchor trails the finger; once the finger is more than a swipe away from it, the
// direction of that gap becomes the held direction and the anchor jumps to the finger.
void GameScene::UpdateDrag(float dt) {
  if (dragAnchor != dragPoint) {
    const tev::Vec2 gap = dragPoint - dragAnchor;
    dragAnchor += gap / gap.Length() * (meta->dragFollowSpeed * dt);
    const tev::Vec2 rest = dragPoint - dragAnchor;
    const float distance2 = rest.Dot(rest);
    if (distance2 < meta->dragSnapDistance * meta->dragSnapDistance) {
      dragAnchor = dragPoint;
    } else if (distance2 > meta->dragSwipeDistance * meta->dragSwipeDistance) {
      const int sector = GetDirectionSector(AngleOf(rest));
      dragAnchor = dragPoint;
      dragDirection = sector;
    }
  }
  if (dragDirection != -1) {
    PlayerAction(directionLetters[static_cast<size_t>(dragDirection)], false);
    needsRefresh = true;
  }
}

void GameScene::OnKeyReleased(tev::KeyCode key) {
  if (key == tev::KeyCode::Back || key == tev::KeyCode::Pause) {
    QueuePause();
    return;
  }
  for (const ArrowKey& entry : kArrowKeys) {
    if (entry.key != key) continue;
    PlayerAction(entry.letter, false);
    Refresh();
  }
  for (const AnimationKey& entry : kAnimationKeys) {
    if (entry.key != key) continue;
    tev::Sprite* show = tev::Sprite::CreateWithSpriteFrameName("ingame_ch_idle00.webp");
    show->RunAction(tev::Sequence::Create(
        {GetPlayerActionInterval(entry.animation), tev::RemoveSelf::Create()}));
    effectLayer->AddChild(show);
  }
  for (const DeveloperKey& entry : kDeveloperKeys) {
    if (entry.key != key) continue;
    PlayerAction(entry.move, false);
    Refresh();
  }
}
