// The desktop program from its parsed flags to its exit code: folders, window or offscreen
// surface, the first scene, the frame loop, the script, the last screenshot.
#pragma once

#include "desktop/Flags.h"
#include "desktop/ScriptRunner.h"

namespace tev::desktop {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitNoDisplay = 1;
constexpr int kExitScriptFailed = 2;
constexpr int kExitBadFlags = 64;

// `runner` may already hold commands of other parts of the program; the built-in ones are
// added here.
int RunProgram(const Options& options, ScriptRunner& runner);

}  // namespace tev::desktop
