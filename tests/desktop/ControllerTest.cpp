// A game controller through SDL: a virtual one is plugged in, its buttons pressed, and the
// game's key listeners hear the d-pad (while it steers), B and Start; unplugged, it is closed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/Input.h"
#include "desktop/Launch.h"
#include "engine/events/EventListener.h"
#include "tests/engine/EngineFixture.h"

namespace tev::desktop {
namespace {

class ControllerTest : public EngineTest {};

TEST_F(ControllerTest, APluggedInControllerWalksGoesBackAndPauses) {
  std::vector<std::string> keys;
  auto* listener = EventListenerKeyboard::Create();
  listener->onKeyPressed = [&keys](KeyCode key, Event*) {
    keys.push_back(KeyName(key) + std::string("+"));
  };
  listener->onKeyReleased = [&keys](KeyCode key, Event*) {
    keys.push_back(KeyName(key) + std::string("-"));
  };
  director_->GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, scene_);

  SetSteering([] { return true; }, 0.3);  // as in a game scene: arrows reach the game
  EventPump pump(nullptr, false);
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(device));
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
  EXPECT_TRUE(pump.Pump());  // opens it
  SDL_GameController* opened = SDL_GameControllerFromInstanceID(id);
  ASSERT_NE(opened, nullptr);
  SDL_Joystick* stick = SDL_GameControllerGetJoystick(opened);

  for (const auto button : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_B,
                            SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_A}) {
    SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
    pump.Pump();
    SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
    pump.Pump();
  }
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 30000);
  pump.Pump();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  pump.Pump();
  EXPECT_EQ(keys, (std::vector<std::string>{"Left+", "Left-", "Back+", "Back-", "Pause+", "Pause-",
                                            "Down+", "Down-"}));

  SetSteering(nullptr, 0.3);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  pump.Pump();  // closes it
  EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
}

}  // namespace
}  // namespace tev::desktop
