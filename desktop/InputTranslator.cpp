/*
 * Turns one SDL event at a time into zero or more game inputs, leaving it to the caller to act on
 * them. Most events are translated from their own fields alone. The left stick is the exception:
 * SDL reports its axes in separate events, so the translator remembers both values and the
 * direction held, and events must be fed in the order they came. Small builders fill in the fields
 * that each kind of input uses.
 */
#include "desktop/InputTranslator.h"

#include <cstdlib>

namespace tev::desktop {

namespace {

// The left stick holds a direction beyond the first threshold and lets go below the second,
// so a stick resting near the edge does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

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
    case SDLK_PAUSE:
      return KeyCode::Pause;
    default:
      break;
  }
  // Letter key codes are consecutive in SDL, and KeyCode's must be too: SDLK_c is 2 past SDLK_a
  // and becomes KeyCode::A + 2.
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  return KeyCode::None;
}

KeyCode MapButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::Right;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::Pause;
    default:
      return KeyCode::None;
  }
}

// The stick's direction: the axis pushed further decides; SDL's y grows downwards.
KeyCode StickDirection(int x, int y, int threshold) {
  // Each axis is measured by itself, so (12000, 12000) is no direction at a threshold of 16000. On
  // a tie the horizontal axis wins. The threshold must be above zero, or a centred stick would
  // yield Left.
  if (std::abs(x) < threshold && std::abs(y) < threshold) return KeyCode::None;
  if (std::abs(x) >= std::abs(y)) return x > 0 ? KeyCode::Right : KeyCode::Left;
  return y > 0 ? KeyCode::Down : KeyCode::Up;
}

GameInput KeyInput(KeyCode key, bool pressed) {
  GameInput input{GameInput::Type::Key};
  input.key = key;
  input.pressed = pressed;
  return input;
}

GameInput ConfirmInput(bool pressed) {
  GameInput input{GameInput::Type::Confirm};
  input.pressed = pressed;
  return input;
}

GameInput TouchInput(TouchPhase phase, int x, int y) {
  GameInput input{GameInput::Type::Touch};
  input.phase = phase;
  input.point = {float(x), float(y)};
  return input;
}

}  // namespace

bool IsDeveloperKey(KeyCode key) {
  return key >= KeyCode::A && key <= KeyCode::Z;
}

std::vector<GameInput> InputTranslator::Translate(const SDL_Event& event) {
  std::vector<GameInput> out;
  switch (event.type) {
    case SDL_QUIT:
      out.push_back({GameInput::Type::Quit});
      break;
    case SDL_WINDOWEVENT:
      // SDL sends this for size changes made by the user and by the program alike, so the separate
      // resized event is not needed.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        GameInput input{GameInput::Type::FrameSize};
        input.size = {float(event.window.data1), float(event.window.data2)};
        out.push_back(input);
      } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        out.push_back({GameInput::Type::Background});
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
        out.push_back({GameInput::Type::Foreground});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        out.push_back(
            TouchInput(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                       event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is dropped, as a finger that is not down cannot move.
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
        out.push_back(TouchInput(TouchPhase::Moved, event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite sign: -1 notch becomes +1, which again means away
      // from the player.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // A purely sideways scroll has no vertical part and gives no input.
      if (event.wheel.preciseY != 0) {
        GameInput input{GameInput::Type::Wheel};
        input.point = {float(event.wheel.mouseX), float(event.wheel.mouseY)};
        input.notches = event.wheel.preciseY * flip;
        out.push_back(input);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        out.push_back(ConfirmInput(event.type == SDL_CONTROLLERBUTTONDOWN));
      } else if (const KeyCode key = MapButton(event.cbutton.button); key != KeyCode::None) {
        out.push_back(KeyInput(key, event.type == SDL_CONTROLLERBUTTONDOWN));
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      TranslateStick(event.caxis, out);
      break;
    default:
      break;
  }
  return out;
}

void InputTranslator::TranslateKey(const SDL_KeyboardEvent& key,
                                   std::vector<GameInput>& out) const {
  // The system's key repeat is dropped; KeyboardPlay times the repeats of a held arrow itself.
  if (key.repeat != 0) return;
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Keycode sym = key.keysym.sym;
  // This comes before the confirm keys, or Alt+Enter would also tap the focused button. If Alt is
  // let go first, Enter's release comes out as a confirm release, which KeyboardPlay ignores when
  // no confirm is down.
  if (sym == SDLK_F11 || (sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0)) {
    if (down) out.push_back({GameInput::Type::ToggleFullScreen});
    return;
  }
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_SPACE) {
    out.push_back(ConfirmInput(down));
    return;
  }
  // Taken before the letters are mapped, so M works without developer keys and never reaches the
  // game as a letter.
  if (sym == SDLK_m) {
    if (down) out.push_back({GameInput::Type::RequestMatch});
    return;
  }
  const KeyCode code = MapKey(sym);
  if (code == KeyCode::None || (IsDeveloperKey(code) && !developerKeys_)) return;
  out.push_back(KeyInput(code, down));
}

void InputTranslator::TranslateStick(const SDL_ControllerAxisEvent& axis,
                                     std::vector<GameInput>& out) {
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    stickX_ = axis.value;
  } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    stickY_ = axis.value;
  } else {
    return;
  }
  // A new direction needs the higher threshold. From rest, x = 17000 presses Right, x = 10000
  // keeps it, and x = 7000 releases it.
  KeyCode held = StickDirection(stickX_, stickY_, kStickPress);
  // Between the thresholds the stick keeps what it holds.
  if (held == KeyCode::None && stickKey_ != KeyCode::None &&
      StickDirection(stickX_, stickY_, kStickRelease) != KeyCode::None) {
    // The held key stays even if the other axis now leads: holding Right at (9000, 12000) remains
    // Right until y reaches 16000 or both axes fall below 8000.
    held = stickKey_;
  }
  if (held == stickKey_) return;
  // The release goes out before the press, so two directions are never held at once by the stick.
  if (stickKey_ != KeyCode::None) out.push_back(KeyInput(stickKey_, false));
  if (held != KeyCode::None) out.push_back(KeyInput(held, true));
  stickKey_ = held;
}

}  // namespace tev::desktop
