// The built-in script commands: wait N, pace N, await EVENT SECONDS, tap X Y, down X Y, move X Y,
// up X Y, key NAME, screenshot FILE, dump FILE. Coordinates are design units; keys are up, down, left, right,
// back, pause or a letter (a developer key: only when the program lets them through).
#pragma once

#include "desktop/ScriptRunner.h"

namespace tev::desktop {

// Frames run through the runner's frame runner.
void AddBuiltInCommands(ScriptRunner& runner, bool developerKeys);

}  // namespace tev::desktop
