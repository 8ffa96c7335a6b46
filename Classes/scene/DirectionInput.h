// The direction input: the pad's four buttons (a touch only marks one held), dragging on the
// board (a drag of more than a swipe picks the direction it holds), and the keys. It says
// which move the player asks for; the scene's update makes the step whenever the worker is
// idle.
#pragma once

#include <array>
#include <optional>

#include "engine/base/Types.h"
#include "scene/GameTypes.h"

namespace tev {
class Node;
class Sprite;
enum class KeyCode;
}  // namespace tev

class MetaInfo;

class DirectionInput {
 public:
  static constexpr int kPadButtonCount = 4;
  // In drag control the board takes touches this far below its square too.
  static constexpr float kDragReachBelow = 160;

  explicit DirectionInput(const MetaInfo& meta);

  // The four buttons of the pad into `group`, which the HUD places and shows.
  void BuildPad(tev::Node* group);

  // The direction (index into `directionLetters`) whose sector holds `angle` (radians,
  // counter-clockwise from +x); -1 when none does.
  int GetDirectionSector(float angle) const;

  // A touch on the pad holds the button under it; sliding off a button releases it, sliding
  // onto a neighbour holds that one. A touch that begins on no button is not taken.
  bool BeginPadTouch(tev::Vec2 world);
  void MovePadTouch(tev::Vec2 world);
  void ReleasePad();
  // The letter of the held pad button; 0 when none is held.
  char GetHeldLetter() const;

  void BeginDrag(tev::Vec2 world);
  void MoveDrag(tev::Vec2 world);
  void EndDrag();
  // One frame of the drag: the letter of the direction it holds now, 0 when none.
  char UpdateDrag(float dt);

  // The move of a released key: an arrow's step, or a developer key's free bomb or teleport;
  // null for another key.
  static const char* GetArrowMove(tev::KeyCode key);
  static const char* GetDeveloperMove(tev::KeyCode key);
  // The character animation a key shows once, for checking the art.
  static std::optional<PlayerAnimation> GetAnimationKey(tev::KeyCode key);

  tev::Sprite* GetPadButton(int i) const { return padButtons[static_cast<size_t>(i)]; }

 private:
  // The direction of the button under `world`, -1 when the touch is on none.
  int GetPadButtonAt(tev::Vec2 world) const;
  void SetHeldPadButton(int index);

  const MetaInfo& meta;
  const std::array<char, kPadButtonCount> directionLetters{'r', 'u', 'l', 'd'};
  std::array<float, kPadButtonCount> sectorStarts{};
  tev::Node* pad = nullptr;
  // Their scale marks the held one.
  std::array<tev::Sprite*, kPadButtonCount> padButtons{};
  tev::Vec2 dragAnchor;
  tev::Vec2 dragPoint;
  int dragDirection = -1;
};
