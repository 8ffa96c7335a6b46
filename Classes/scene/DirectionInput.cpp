/*
 * Turns touches and keys into the letters and strings of moves. The pad and the drag both reduce a
 * point to an angle and the angle to one of four quarter-turn sectors. The sector number then
 * indexes the pad buttons, their offsets and directionLetters alike, so all of these must keep the
 * order right, up, left, down. BuildPad has to run before a pad touch or GetHeldLetter, which use
 * its nodes unchecked. The key lookups are table scans that touch no state.
 */
#include "scene/DirectionInput.h"

#include <cmath>
#include <string>

#include "engine/base/Node.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Sprite.h"
#include "scene/SceneNodes.h"
#include "state/MetaInfo.h"

namespace {

// Must stay above 1: GetHeldLetter knows the held button only by a scale greater than 1.
constexpr float kHeldScale = 1.1f;

struct KeyMove {
  tev::KeyCode key;
  const char* move;
};
constexpr KeyMove kArrowKeys[] = {
    {tev::KeyCode::Up, "u"},
    {tev::KeyCode::Down, "d"},
    {tev::KeyCode::Left, "l"},
    {tev::KeyCode::Right, "r"},
};

// A bomb or a teleport on one of the eight neighbours, spending no item.
constexpr KeyMove kDeveloperKeys[] = {
    {tev::KeyCode::Q, "b4949"}, {tev::KeyCode::W, "b4950"}, {tev::KeyCode::E, "b4951"},
    {tev::KeyCode::A, "b5049"}, {tev::KeyCode::D, "b5051"}, {tev::KeyCode::Z, "b5149"},
    {tev::KeyCode::X, "b5150"}, {tev::KeyCode::C, "b5151"}, {tev::KeyCode::R, "t4949"},
    {tev::KeyCode::T, "t4950"}, {tev::KeyCode::Y, "t4951"}, {tev::KeyCode::F, "t5049"},
    {tev::KeyCode::H, "t5051"}, {tev::KeyCode::V, "t5149"}, {tev::KeyCode::B, "t5150"},
    {tev::KeyCode::N, "t5151"},
};

// Q, W, E and R also show one round of a character animation.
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

// The first matching entry wins. The result points to a string literal from the table, so it stays
// valid and is not to be freed.
template <size_t N>
const char* FindMove(const KeyMove (&keys)[N], tev::KeyCode key) {
  for (const KeyMove& entry : keys) {
    if (entry.key == key) return entry.move;
  }
  return nullptr;
}

bool IsInside(const tev::Node* node, tev::Vec2 world) {
  return tev::Rect({0, 0}, node->GetContentSize()).ContainsPoint(node->ConvertToNodeSpace(world));
}

float AngleOf(tev::Vec2 v) {
  return std::atan2(v.y, v.x);
}

}  // namespace

DirectionInput::DirectionInput(const MetaInfo& meta) : meta(meta) {
  // Each sector is centred on its direction: the starts are -45, 45, 135 and 225 degrees, so right
  // covers -45 to 45 and down 225 to 315.
  for (int i = 0; i < kPadButtonCount; ++i)
    sectorStarts[static_cast<size_t>(i)] = -tev::kPi / 4 + i * tev::kPi / 2;
}

void DirectionInput::BuildPad(tev::Node* group) {
  pad = group;
  static const char* const kPadFrames[kPadButtonCount] = {"ingame_bt_right", "ingame_bt_up",
                                                          "ingame_bt_left", "ingame_bt_down"};
  static const tev::Vec2 kPadOffsets[kPadButtonCount] = {{78, 0}, {0, 78}, {-78, 0}, {0, -78}};
  for (size_t i = 0; i < padButtons.size(); ++i) {
    padButtons[i] = AddSceneSprite(pad, std::string(kPadFrames[i]) + ".webp", kPadOffsets[i]);
  }
}

// The upper bound of a sector belongs to it, so a touch on a diagonal takes the lower sector.
int DirectionInput::GetDirectionSector(float angle) const {
  // atan2 gives -180 to 180 degrees, while the sectors run on to 315. Straight down arrives as
  // -90, becomes 270 and so lands in sector 3.
  if (angle < -tev::kPi / 4) angle += 2 * tev::kPi;
  for (int i = 0; i < kPadButtonCount; ++i) {
    const float start = sectorStarts[static_cast<size_t>(i)];
    if (start < angle && angle <= start + tev::kPi / 2) return i;
  }
  return -1;
}

int DirectionInput::GetPadButtonAt(tev::Vec2 world) const {
  // The angle is taken around the pad's origin and leaves one candidate; only that button is
  // hit-tested, so a touch between or beyond the buttons gives -1.
  const int sector = GetDirectionSector(AngleOf(pad->ConvertToNodeSpace(world)));
  return sector >= 0 && IsInside(padButtons[static_cast<size_t>(sector)], world) ? sector : -1;
}

void DirectionInput::SetHeldPadButton(int index) {
  // Writing all four scales keeps at most one button held; -1 matches none and releases them all.
  for (int i = 0; i < kPadButtonCount; ++i) {
    padButtons[static_cast<size_t>(i)]->SetScale(i == index ? kHeldScale : 1.0f);
  }
}

bool DirectionInput::BeginPadTouch(tev::Vec2 world) {
  if (!pad->IsVisible()) return false;
  const int button = GetPadButtonAt(world);
  if (button < 0) return false;
  SetHeldPadButton(button);
  return true;
}

void DirectionInput::MovePadTouch(tev::Vec2 world) {
  SetHeldPadButton(GetPadButtonAt(world));
}

void DirectionInput::ReleasePad() {
  SetHeldPadButton(-1);
}

char DirectionInput::GetHeldLetter() const {
  for (size_t i = 0; i < padButtons.size(); ++i) {
    if (padButtons[i]->GetScale() > 1.0f) return directionLetters[i];
  }
  return 0;
}

void DirectionInput::BeginDrag(tev::Vec2 world) {
  // Both points start under the finger, so UpdateDrag sees no gap until the finger moves.
  dragAnchor = dragPoint = world;
}

void DirectionInput::MoveDrag(tev::Vec2 world) {
  dragPoint = world;
}

void DirectionInput::EndDrag() {
  dragDirection = -1;
  dragAnchor = dragPoint = tev::Vec2();
}

// The anchor trails the finger; once the finger is more than a swipe away from it, the
// direction of that gap becomes the held direction and the anchor jumps to the finger.
char DirectionInput::UpdateDrag(float dt) {
  if (dragAnchor != dragPoint) {
    const tev::Vec2 gap = dragPoint - dragAnchor;
    // The inequality above also keeps this from dividing by a zero length. At a follow speed of
    // 100 and a dt of 0.02 the anchor moves 2 units, so a slow finger never builds up a swipe.
    dragAnchor += gap / gap.Length() * (meta.dragFollowSpeed * dt);
    const tev::Vec2 rest = dragPoint - dragAnchor;
    const float distance2 = rest.Dot(rest);
    // Snapping when close keeps the anchor from stepping back and forth across a resting finger.
    if (distance2 < meta.dragSnapDistance * meta.dragSnapDistance) {
      dragAnchor = dragPoint;
    } else if (distance2 > meta.dragSwipeDistance * meta.dragSwipeDistance) {
      const int sector = GetDirectionSector(AngleOf(rest));
      dragAnchor = dragPoint;
      dragDirection = sector;
    }
  }
  // The direction outlives the swipe: a finger at rest keeps asking for the same move until
  // another swipe replaces it or EndDrag clears it.
  return dragDirection != -1 ? directionLetters[static_cast<size_t>(dragDirection)] : 0;
}

const char* DirectionInput::GetArrowMove(tev::KeyCode key) {
  return FindMove(kArrowKeys, key);
}

const char* DirectionInput::GetDeveloperMove(tev::KeyCode key) {
  return FindMove(kDeveloperKeys, key);
}

std::optional<PlayerAnimation> DirectionInput::GetAnimationKey(tev::KeyCode key) {
  for (const AnimationKey& entry : kAnimationKeys) {
    if (entry.key == key) return entry.animation;
  }
  return std::nullopt;
}
