// The SDL events the desktop program reads, fed as synthetic events: what reaches the game.
#include "desktop/InputTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tev::desktop {
namespace {

// The members of the SDL_Event union all begin with the type, so event.key.type is the same field
// as event.type. The key's own state field is not set, so a press has to be told from a release by
// the type.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

// Fills cbutton, the controller's part of the union; mouse clicks use button instead. As with
// keys, only the type says whether it went down or up.
SDL_Event Button(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.type = type;
  event.cbutton.button = button;
  return event;
}

// The value runs from -32768 to 32767, so the lowest one has no positive counterpart in 16 bits. A
// later step feeds exactly that value.
SDL_Event Axis(Uint8 axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = axis;
  event.caxis.value = value;
  return event;
}

// "Up+" for a press, "Up-" for a release, "ok+" / "ok-" for confirm, "wheel:N@X,Y" for the
// wheel, "full" for the full-screen toggle, "match" for a match request.
std::string Describe(const std::vector<GameInput>& inputs) {
  // Inputs are joined by single spaces in the order they came, and no input at all gives an empty
  // string, which is how the tables below say that an event is ignored.
  std::string text;
  for (const GameInput& input : inputs) {
    if (!text.empty()) text += " ";
    if (input.type == GameInput::Type::Key) {
      text += std::string(KeyName(input.key)) + (input.pressed ? "+" : "-");
    } else if (input.type == GameInput::Type::Confirm) {
      text += input.pressed ? "ok+" : "ok-";
    } else if (input.type == GameInput::Type::Wheel) {
      // Notches and coordinates are cut to whole numbers, so a fraction would not show in the
      // text.
      text += "wheel:" + std::to_string(int(input.notches)) + "@" +
              std::to_string(int(input.point.x)) + "," + std::to_string(int(input.point.y));
    } else if (input.type == GameInput::Type::ToggleFullScreen) {
      text += "full";
    } else if (input.type == GameInput::Type::RequestMatch) {
      text += "match";
    } else {
      // Touches, window changes and quitting end up here, so an input nobody expected spoils the
      // comparison instead of vanishing.
      text += "other";
    }
  }
  return text;
}

TEST(InputTranslator, KeyboardKeysAndTheDeveloperLetters) {
  // Many rows send a release with no press before it and still expect the release to come through.
  // Confirm, by contrast with the match and full-screen keys, reports both halves: those two act
  // on the press and say nothing on the release.
  const struct {
    SDL_Event event;
    const char* player;     // without --developer-keys
    const char* developer;  // with it
  } cases[] = {
      {Key(SDL_KEYUP, SDLK_UP), "Up-", "Up-"},
      {Key(SDL_KEYDOWN, SDLK_LEFT), "Left+", "Left+"},
      {Key(SDL_KEYUP, SDLK_ESCAPE), "Back-", "Back-"},
      {Key(SDL_KEYUP, SDLK_BACKSPACE), "Back-", "Back-"},
      {Key(SDL_KEYUP, SDLK_PAUSE), "Pause-", "Pause-"},
      {Key(SDL_KEYUP, SDLK_w), "", "W-"},
      {Key(SDL_KEYDOWN, SDLK_a), "", "A+"},
      {Key(SDL_KEYUP, SDLK_n), "", "N-"},
      {Key(SDL_KEYDOWN, SDLK_m), "match", "match"},  // the host's game service, not a key
      {Key(SDL_KEYUP, SDLK_m), "", ""},
      {Key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE, 1), "", ""},  // held keys do not repeat
      {Key(SDL_KEYDOWN, SDLK_SPACE), "ok+", "ok+"},          // taps the focused button
      {Key(SDL_KEYUP, SDLK_SPACE), "ok-", "ok-"},
      {Key(SDL_KEYDOWN, SDLK_KP_ENTER), "ok+", "ok+"},
      {Key(SDL_KEYDOWN, SDLK_F11), "full", "full"},
      {Key(SDL_KEYUP, SDLK_F11), "", ""},
      {Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), "full", "full"},
      {Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT), "full", "full"},
      {Key(SDL_KEYDOWN, SDLK_RETURN), "ok+", "ok+"},
      {Key(SDL_KEYUP, SDLK_RETURN), "ok-", "ok-"},
  };
  for (const auto& c : cases) {
    // Both translators are new for each row, so no row depends on a key left down by an earlier
    // one, and the rows can be put in any order.
    InputTranslator player(false);
    InputTranslator developer(true);
    EXPECT_EQ(Describe(player.Translate(c.event)), c.player)
        << SDL_GetKeyName(c.event.key.keysym.sym);
    EXPECT_EQ(Describe(developer.Translate(c.event)), c.developer)
        << SDL_GetKeyName(c.event.key.keysym.sym);
  }
}

// The developer keys are off, so these buttons work for any player. Button X has no meaning here
// and must produce nothing.
TEST(InputTranslator, ControllerButtonsWalkGoBackAndPause) {
  InputTranslator translator(false);
  const struct {
    SDL_Event event;
    const char* expected;
  } cases[] = {
      {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP), "Up+"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), "Up-"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), "Down-"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT), "Left-"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "Right-"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), "Back-"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), "Pause-"},
      {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), "ok+"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), "ok-"},
      {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(translator.Translate(c.event)), c.expected) << int(c.event.cbutton.button);
  }
}

// SDL gives the turn twice, as whole notches in y and as a float in preciseY. The turns used here
// are whole numbers, so the two agree.
SDL_Event Wheel(float y, Uint32 direction) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = int(y);
  event.wheel.preciseY = y;
  event.wheel.direction = direction;
  event.wheel.mouseX = 300;
  event.wheel.mouseY = 400;
  return event;
}

TEST(InputTranslator, TheWheelScrollsWhereTheMouseIs) {
  InputTranslator translator(false);
  EXPECT_EQ(Describe(translator.Translate(Wheel(1, SDL_MOUSEWHEEL_NORMAL))), "wheel:1@300,400");
  EXPECT_EQ(Describe(translator.Translate(Wheel(-2, SDL_MOUSEWHEEL_NORMAL))), "wheel:-2@300,400");
  // "Natural" scrolling reports the other way round; the list still follows the fingers.
  EXPECT_EQ(Describe(translator.Translate(Wheel(1, SDL_MOUSEWHEEL_FLIPPED))), "wheel:-1@300,400");
  // A wheel event with no vertical turn, such as a purely sideways scroll, must give no input at
  // all, not a wheel input of 0 notches.
  EXPECT_EQ(Describe(translator.Translate(Wheel(0, SDL_MOUSEWHEEL_NORMAL))), "");
}

// The left stick holds one direction at a time: pressed past the threshold, released well
// inside it, swung from one direction into another as a release and a press.
TEST(InputTranslator, LeftStickHoldsOneDirectionWithoutChatter) {
  // One translator serves all the steps, because each result depends on the direction held from
  // the steps before. Moving or dropping a step changes what the later ones should expect.
  InputTranslator translator(false);
  // From rest, 6000 presses nothing and 20000 presses Right; once held, 12000 keeps it and 3000
  // lets it go. An event carries one axis only, so the other has to be remembered: with y still at
  // -30000, x at -32768 is the larger push and takes over, the release coming before the press.
  // When y then returns to 0, Left is already held and nothing is reported.
  const struct {
    Uint8 axis;
    Sint16 value;
    const char* expected;
  } steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 6000, ""},             // resting drift
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, "Right+"},      // pushed right
      {SDL_CONTROLLER_AXIS_LEFTX, 25000, ""},            // still right
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, ""},            // between the thresholds: kept
      {SDL_CONTROLLER_AXIS_LEFTX, 3000, "Right-"},       // let go
      {SDL_CONTROLLER_AXIS_LEFTY, -30000, "Up+"},        // y grows downwards
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Up- Left+"},  // swung over to the left
      {SDL_CONTROLLER_AXIS_LEFTY, 0, ""},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, "Left-"},
      {SDL_CONTROLLER_AXIS_RIGHTX, 32767, ""},  // the right stick does nothing
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, ""},
      {SDL_CONTROLLER_AXIS_LEFTY, 32767, "Down+"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(Describe(translator.Translate(Axis(step.axis, step.value))), step.expected)
        << int(step.axis) << " " << step.value;
  }
}

// Touches and window changes are checked field by field, since Describe would call them all
// "other".
TEST(InputTranslator, TheMouseIsOneFingerAndTheWindowReportsItsLife) {
  InputTranslator translator(false);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 40;
  auto inputs = translator.Translate(down);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].type, GameInput::Type::Touch);
  EXPECT_EQ(inputs[0].phase, TouchPhase::Began);
  EXPECT_EQ(inputs[0].point.x, 30);
  EXPECT_EQ(inputs[0].point.y, 40);

  // The same event with only the button changed: the right button must not start a touch.
  down.button.button = SDL_BUTTON_RIGHT;
  EXPECT_TRUE(translator.Translate(down).empty());

  SDL_Event hover{};
  hover.type = SDL_MOUSEMOTION;  // no button held: not a touch
  // The left press above was never released, yet this motion gives nothing, so whether a finger is
  // down is read from the motion event itself and not remembered from the press.
  EXPECT_TRUE(translator.Translate(hover).empty());
  // The motion state is a mask with one bit per held button, so it takes SDL_BUTTON_LMASK and not
  // the button number SDL_BUTTON_LEFT.
  hover.motion.state = SDL_BUTTON_LMASK;
  inputs = translator.Translate(hover);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].phase, TouchPhase::Moved);

  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // For a size change SDL puts the new width in data1 and the new height in data2.
  window.window.data1 = 540;
  window.window.data2 = 960;
  inputs = translator.Translate(window);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].type, GameInput::Type::FrameSize);
  EXPECT_EQ(inputs[0].size.width, 540);
  EXPECT_EQ(inputs[0].size.height, 960);
  window.window.event = SDL_WINDOWEVENT_MINIMIZED;
  // Here at(0) throws if nothing came back, so an ignored event fails the test instead of reading
  // past the end of an empty list.
  EXPECT_EQ(translator.Translate(window).at(0).type, GameInput::Type::Background);
  window.window.event = SDL_WINDOWEVENT_RESTORED;
  EXPECT_EQ(translator.Translate(window).at(0).type, GameInput::Type::Foreground);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(translator.Translate(quit).at(0).type, GameInput::Type::Quit);
}

}  // namespace
}  // namespace tev::desktop
