/*
 * Turns the words of a script line into frames run, input events and files written. Each handler
 * checks its arguments, then acts through the runner, the director's event dispatcher or a save
 * function; on bad input it returns false with a reason, which the runner puts behind the line
 * number. Handlers index their arguments without a size check because the runner has already
 * compared the count with the one registered here. When running frames answers false, a handler
 * calls Stop() and still returns true, so the script ends early without an error.
 */
#include "desktop/ScriptCommands.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "desktop/Flags.h"
#include "desktop/InputTranslator.h"
#include "desktop/Screenshot.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"

namespace tev::desktop {

namespace {

// Scripts move one finger at a time.
constexpr int kScriptTouchId = 0;
constexpr long kFramesPerSecond = 60;

// Both words must be numbers to their last character: "12px" leaves `end` at the p and an empty
// word leaves it at the start, so both are refused. "inf" and "nan" do parse, which is why
// finiteness is tested too. `point` is written only on success.
bool ParsePoint(const std::vector<std::string>& args, Vec2* point, std::string* error) {
  char* end = nullptr;
  const float x = std::strtof(args[0].c_str(), &end);
  const bool xOk = end != args[0].c_str() && *end == '\0' && std::isfinite(x);
  const float y = std::strtof(args[1].c_str(), &end);
  const bool yOk = end != args[1].c_str() && *end == '\0' && std::isfinite(y);
  if (!xOk || !yOk) {
    *error = "coordinates must be numbers";
    return false;
  }
  *point = {x, y};
  return true;
}

// Brings the name to one capital followed by small letters before the lookup, so "LEFT" and "left"
// both ask for "Left". The casts to unsigned char are needed because the character functions are
// undefined for negative values.
KeyCode ScriptKey(std::string name) {
  if (name.empty()) return KeyCode::None;
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
  return KeyFromName(name.c_str());
}

// Builds the handler for one phase. Down, move and up share this body and one touch id, so a
// sequence of them reads as a single finger's path.
ScriptRunner::Handler Touch(TouchPhase phase) {
  return [phase](const std::vector<std::string>& args, std::string* error) {
    Vec2 point;
    if (!ParsePoint(args, &point, error)) return false;
    Director::GetInstance()->GetEventDispatcher()->DispatchTouch(phase, kScriptTouchId, point);
    return true;
  };
}

}  // namespace

void AddBuiltInCommands(ScriptRunner& runner, bool developerKeys) {
  runner.AddCommand("wait", 1, "N", [&runner](const auto& args, std::string* error) {
    const auto frames = ParseInteger(args[0]);
    if (!frames || *frames < 0) {
      *error = "N must be a whole number of frames";
      return false;
    }
    if (!runner.RunFrames(*frames)) runner.Stop();
    return true;
  });
  // Frames at 60 a second, as another program sees them pass.
  runner.AddCommand("pace", 1, "N", [&runner](const auto& args, std::string* error) {
    const auto frames = ParseInteger(args[0]);
    if (!frames || *frames < 0) {
      *error = "N must be a whole number of frames";
      return false;
    }
    if (!runner.RunFrames(*frames, true)) runner.Stop();
    return true;
  });
  // Waits, at 60 frames a second, for the next happening of the event that no earlier await
  // took; another program's doing takes real time to arrive.
  auto awaited = std::make_shared<std::map<std::string, int>>();
  // The counts sit behind a shared pointer because the handler outlives this function, and copies
  // of a std::function must go on sharing one map.
  runner.AddCommand("await", 2, "EVENT SECONDS",
                    [&runner, awaited](const auto& args, std::string* error) {
                      const std::string& event = args[0];
                      const auto seconds = ParseInteger(args[1]);
                      // An unknown event is refused first, since the loop below dereferences the
                      // count without testing it.
                      if (!runner.EventCount(event)) {
                        *error = "no event \"" + event + "\"; there are " + runner.EventNames();
                        return false;
                      }
                      if (!seconds || *seconds < 1) {
                        *error = "SECONDS must be a whole number of at least 1";
                        return false;
                      }
                      // Happenings are taken in order, even those from before the command ran. If
                      // the event has already come twice, the first await takes number 1 and the
                      // second number 2, both without running a frame; a third waits for the count
                      // to reach 3. The map is updated only on arrival, so a timeout takes
                      // nothing.
                      const int wanted = (*awaited)[event] + 1;
                      // The count is tested before the deadline, so an event that arrives during
                      // the last allowed frame still succeeds. With SECONDS at 2, up to 120 frames
                      // run.
                      for (long frame = 0; *runner.EventCount(event) < wanted; ++frame) {
                        if (frame >= *seconds * kFramesPerSecond) {
                          *error = event + " did not come within " + args[1] + " s";
                          return false;
                        }
                        if (!runner.RunFrames(1, true)) {
                          runner.Stop();
                          return true;
                        }
                      }
                      (*awaited)[event] = wanted;
                      return true;
                    });
  runner.AddCommand("tap", 2, "X Y", [](const auto& args, std::string* error) {
    Vec2 point;
    if (!ParsePoint(args, &point, error)) return false;
    Director::GetInstance()->GetEventDispatcher()->Tap(point, kScriptTouchId);
    return true;
  });
  runner.AddCommand("down", 2, "X Y", Touch(TouchPhase::Began));
  runner.AddCommand("move", 2, "X Y", Touch(TouchPhase::Moved));
  runner.AddCommand("up", 2, "X Y", Touch(TouchPhase::Ended));
  runner.AddCommand("key", 1, "NAME", [developerKeys](const auto& args, std::string* error) {
    const KeyCode key = ScriptKey(args[0]);
    if (key == KeyCode::None) {
      *error = "unknown key \"" + args[0] + "\" (up, down, left, right, back, pause or a letter)";
      return false;
    }
    if (IsDeveloperKey(key) && !developerKeys) {
      *error = "\"" + args[0] + "\" is a developer key; run with --developer-keys";
      return false;
    }
    Director::GetInstance()->GetEventDispatcher()->PressKey(key);
    return true;
  });
  runner.AddCommand("screenshot", 1, "FILE", [](const auto& args, std::string* error) {
    return SaveScreenshot(args[0], error);
  });
  runner.AddCommand("dump", 1, "FILE", [](const auto& args, std::string* error) {
    return SaveTreeDump(args[0], error);
  });
}

}  // namespace tev::desktop
