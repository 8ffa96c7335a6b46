// Playing with keys or a controller alone, on the desktop side of the game's input: the game
// itself knows touches, the back key and, in its game scene, arrows acted on when released.
// - While the arrows steer the game (ArrowsSteer), an arrow pressed is a press and release at
//   once, and held down it repeats at the on-screen pad's rate.
// - Otherwise arrows move a focus over what a finger could tap now (TapTargets), and confirm
//   (Enter, Space, A) puts a finger down at the focused button's centre, lifted when the key
//   is: the game sees what a tap does.
// - The mouse wheel drags the list under the mouse, a finger put down, moved and lifted.
// The focus shows only once a key has asked for it, and hides when the mouse is used.
#pragma once

#include <optional>

#include "desktop/Focus.h"
#include "engine/events/KeyCode.h"

namespace tev::desktop {

class KeyboardPlay {
 public:
  // Up, Down, Left, Right (keys, d-pad, stick).
  void OnArrow(KeyCode key, bool pressed);
  void OnConfirm(bool pressed);
  // A design point; notches turned away from the player scroll the list up its stages.
  void OnWheel(Vec2 point, float notches);
  // A touch by the mouse: the focus hides.
  void OnPointer() { focus_.Hide(); }
  // Once a frame, before the frame step: repeats and the wheel's lift.
  void OnFrame();

  // The focused button's world box while the focus shows and the arrows do not steer.
  std::optional<Rect> FocusBox();

 private:
  int RepeatFrames() const;

  Focus focus_;
  KeyCode heldArrow_ = KeyCode::None;  // while steering
  int heldFrames_ = 0;
  std::optional<Vec2> confirmDown_;  // where the confirm finger is down
  struct WheelDrag {
    Vec2 at;         // where the finger is now
    int restFrames;  // before it lifts
  };
  std::optional<WheelDrag> wheel_;
};

}  // namespace tev::desktop
