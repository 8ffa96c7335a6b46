// The only place that reads SDL events: game controllers are opened as they are plugged in,
// everything else goes through the translator to the director's touches and keys, the window
// and the application's life events.
#pragma once

#include <vector>

#include "desktop/InputTranslator.h"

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

  // Handles every pending event; false once the window was asked to close.
  bool Pump();

 private:
  void Apply(const GameInput& input);

  Window* window_;
  InputTranslator translator_;
  std::vector<_SDL_GameController*> controllers_;
  bool open_ = true;
};

}  // namespace tev::desktop
