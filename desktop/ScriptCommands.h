// The built-in script commands: wait N, tap X Y, down X Y, move X Y, up X Y, key NAME,
// screenshot FILE, dump FILE. Coordinates are design units; keys are up, down, left, right,
// back, pause or a letter (a developer key: only when the program lets them through).
#pragma once

#include <functional>

#include "desktop/ScriptRunner.h"

namespace tev::desktop {

// `runFrames(n)` runs n frames of the program and answers false when the program should stop
// (its frame limit was reached or its window closed); the script then ends early.
void AddBuiltInCommands(ScriptRunner& runner, bool developerKeys,
                        std::function<bool(long frames)> runFrames);

}  // namespace tev::desktop
