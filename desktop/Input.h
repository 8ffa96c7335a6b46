// The only place that reads SDL events: game controllers are opened as they are plugged in,
// everything else goes through the translator to the director's touches and keys (arrows,
// confirm and the wheel through KeyboardPlay), the window and the application's life events.
#pragma once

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

  Window* window_;
  InputTranslator translator_;
  KeyboardPlay keyboardPlay_;
  std::vector<_SDL_GameController*> controllers_;
  bool open_ = true;
};

}  // namespace tev::desktop
