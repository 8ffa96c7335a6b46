// The only place that reads SDL events: game controllers are opened as they are plugged in,
// everything else goes through the translator to the director's touches and keys (arrows,
// confirm and the wheel through KeyboardPlay), the window and the application's life events.
#pragma once

#include <optional>
#include <vector>

#include "desktop/InputTranslator.h"
#include "desktop/KeyboardPlay.h"

struct _SDL_GameController;

namespace tev::desktop {

class Window;

class EventPump {
 public:
  // Without a window (tests) the full-screen toggle does nothing.
  EventPump(Window* window, bool developerKeys);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Handles every pending event; false once the window was asked to close. Once a frame.
  bool Pump();
  // For the window's focus ring.
  KeyboardPlay& GetKeyboardPlay() { return keyboardPlay_; }

 private:
  void Apply(const GameInput& input);
  void ApplyTouch(const GameInput& input);

  Window* window_;
  InputTranslator translator_;
  KeyboardPlay keyboardPlay_;
  std::vector<_SDL_GameController*> controllers_;
  bool open_ = true;
  // A press and its release in one frame (a touchpad's tap, a tool's click) would be a touch
  // that no frame saw held, and the on-screen pad steps only while a button is held: such a
  // release waits for the next frame.
  bool pressedThisFrame_ = false;
  std::optional<GameInput> heldRelease_;
};

}  // namespace tev::desktop
