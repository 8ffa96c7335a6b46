#include "desktop/Input.h"

#include <SDL.h>

#include "desktop/Launch.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"

namespace tev::desktop {

namespace {

// The mouse is one finger.
constexpr int kMouseTouchId = 0;

KeyCode MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    default:
      break;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  return KeyCode::None;
}

Vec2 ToDesign(int x, int y) {
  return Director::GetInstance()->ConvertWindowToDesign({float(x), float(y)});
}

}  // namespace

bool PumpEvents() {
  Director* director = Director::GetInstance();
  EventDispatcher* dispatcher = director->GetEventDispatcher();
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          director->SetFrameSize({float(event.window.data1), float(event.window.data2)});
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          NotifyLifeEvent(false);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
          NotifyLifeEvent(true);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          dispatcher->DispatchTouch(TouchPhase::Began, kMouseTouchId,
                                    ToDesign(event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
          dispatcher->DispatchTouch(TouchPhase::Moved, kMouseTouchId,
                                    ToDesign(event.motion.x, event.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          dispatcher->DispatchTouch(TouchPhase::Ended, kMouseTouchId,
                                    ToDesign(event.button.x, event.button.y));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (event.key.repeat == 0) {
          const KeyCode key = MapKey(event.key.keysym.sym);
          if (key != KeyCode::None) dispatcher->DispatchKey(key, event.type == SDL_KEYDOWN);
        }
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace tev::desktop
