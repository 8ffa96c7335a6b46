// What an SDL event means to the game, with no side effect, so tests feed it synthetic events.
// The mouse is the touch and its wheel a scroll; arrows, Escape and Backspace are keys; Enter
// and Space confirm (tap the focused button); letters are the game's developer keys and pass
// only when asked for, except M, which asks the host for a match; a game controller's d-pad and
// left stick walk, A confirms, B is back and Start pauses; F11 and Alt+Enter toggle full screen.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/base/Types.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"

namespace tev::desktop {

struct GameInput {
  enum class Type {
    Touch,
    Wheel,
    Key,
    Confirm,
    FrameSize,
    Background,
    Foreground,
    ToggleFullScreen,
    RequestMatch,
    Quit
  };
  Type type;
  TouchPhase phase = TouchPhase::Began;  // Touch
  Vec2 point = {};                       // Touch, Wheel: window pixels, y down
  float notches = 0;                     // Wheel: turned away from the player > 0
  KeyCode key = KeyCode::None;           // Key
  bool pressed = false;                  // Key, Confirm: down (true) or up
  Size size = {};                        // FrameSize: window pixels
};

// Letters reach the game only as developer keys (bombs and teleports for free).
bool IsDeveloperKey(KeyCode key);

class InputTranslator {
 public:
  explicit InputTranslator(bool developerKeys) : developerKeys_(developerKeys) {}

  // Mostly one input or none; a stick that swings from one direction to another gives the
  // release of the old one and the press of the new one.
  std::vector<GameInput> Translate(const SDL_Event& event);

 private:
  void TranslateKey(const SDL_KeyboardEvent& key, std::vector<GameInput>& out) const;
  void TranslateStick(const SDL_ControllerAxisEvent& axis, std::vector<GameInput>& out);

  bool developerKeys_;
  // The left stick as the last events left it, and the direction it holds down.
  int stickX_ = 0;
  int stickY_ = 0;
  KeyCode stickKey_ = KeyCode::None;
};

}  // namespace tev::desktop
