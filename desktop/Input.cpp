/*
 * Drains SDL's queue once a frame and hands the translated inputs on to the game. Pump first lets
 * KeyboardPlay do its per-frame work, then delivers a release held over from the last frame, then
 * reads new events. Mouse touches pass through ApplyTouch, whether they come straight from the
 * queue or were held back.
 */
#include "desktop/Input.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/Launch.h"
#include "desktop/Window.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Log.h"

namespace tev::desktop {

namespace {

// The mouse is one finger.
constexpr int kMouseTouchId = 0;

bool IsArrow(KeyCode key) {
  return key == KeyCode::Up || key == KeyCode::Down || key == KeyCode::Left ||
         key == KeyCode::Right;
}

}  // namespace

EventPump::EventPump(Window* window, bool developerKeys)
    : window_(window), translator_(developerKeys) {
  // Controllers already plugged in arrive as "added" events on the first pump.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    // Failure is only logged; the pump goes on without controllers.
    Log("tevalon: no game controllers (%s)", SDL_GetError());
  }
}

EventPump::~EventPump() {
  // Controllers must be closed while their subsystem is still up.
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool EventPump::Pump() {
  keyboardPlay_.OnFrame();
  pressedThisFrame_ = false;
  // This comes before polling, so the old touch ends before a new press can begin. With a press
  // and release both in frame 1, the game gets Began in frame 1 and Ended here in frame 2.
  if (heldRelease_) {
    const GameInput release = *heldRelease_;
    heldRelease_.reset();
    ApplyTouch(release);
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
      // `which` is a device index here but an instance id in the removed event, so the two cannot
      // be compared.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_.push_back(controller);
      }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
      const auto it = std::find(controllers_.begin(), controllers_.end(), gone);
      // A controller that was not opened here is not in the list. Erasing a closed one keeps the
      // destructor from closing it again.
      if (it != controllers_.end()) {
        SDL_GameControllerClose(*it);
        controllers_.erase(it);
      }
    } else {
      for (const GameInput& input : translator_.Translate(event)) Apply(input);
    }
  }
  return open_;
}

void EventPump::Apply(const GameInput& input) {
  Director* director = Director::GetInstance();
  switch (input.type) {
    case GameInput::Type::Touch:
      if (heldRelease_) {  // a second click in the same frame: the first one ends first
        const GameInput release = *heldRelease_;
        heldRelease_.reset();
        ApplyTouch(release);
      }
      // Only a release whose press came in this same frame waits; one that ends an earlier frame's
      // press goes out at once.
      if (input.phase == TouchPhase::Ended && pressedThisFrame_) {
        heldRelease_ = input;
        break;
      }
      if (input.phase == TouchPhase::Began) pressedThisFrame_ = true;
      ApplyTouch(input);
      break;
    case GameInput::Type::Wheel:
      keyboardPlay_.OnWheel(director->ConvertWindowToDesign(input.point), input.notches);
      break;
    case GameInput::Type::Key:
      if (IsArrow(input.key)) {
        keyboardPlay_.OnArrow(input.key, input.pressed);
      } else {
        director->GetEventDispatcher()->DispatchKey(input.key, input.pressed);
      }
      break;
    case GameInput::Type::Confirm:
      keyboardPlay_.OnConfirm(input.pressed);
      break;
    case GameInput::Type::FrameSize:
      director->SetFrameSize(input.size);
      break;
    case GameInput::Type::Background:
      NotifyLifeEvent(false);
      break;
    case GameInput::Type::Foreground:
      NotifyLifeEvent(true);
      break;
    case GameInput::Type::ToggleFullScreen:
      if (window_ != nullptr) window_->ToggleFullScreen();
      break;
    case GameInput::Type::RequestMatch:
      RequestMatch();
      break;
    case GameInput::Type::Quit:
      // Nothing sets this back to true, and events still queued behind the quit are handled before
      // Pump returns false.
      open_ = false;
      break;
  }
}

void EventPump::ApplyTouch(const GameInput& input) {
  Director* director = Director::GetInstance();
  keyboardPlay_.OnPointer();
  // The point stays in window pixels until now, so a held release is converted with the frame size
  // in force when it is delivered.
  director->GetEventDispatcher()->DispatchTouch(input.phase, kMouseTouchId,
                                                director->ConvertWindowToDesign(input.point));
}

}  // namespace tev::desktop
