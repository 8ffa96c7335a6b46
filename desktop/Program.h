// The desktop program from its parsed flags to its exit code: folders, window or offscreen
// surface, the first scene, the frame loop, the script, the last screenshot.
#pragma once

#include <string>
#include <vector>

#include "desktop/Flags.h"
#include "desktop/ScriptRunner.h"

namespace tev::desktop {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitNoDisplay = 1;
constexpr int kExitScriptFailed = 2;
constexpr int kExitBadFlags = 64;
constexpr int kExitNoAssets = 66;    // the assets folder cannot be read
constexpr int kExitNoWritable = 73;  // the writable folder cannot be written

// What --help tells after the flags: the environment the program reads, the exit codes.
std::string UsageNotes();

// `runner` may already hold commands of other parts of the program; the built-in ones are
// added here. `neededAssets` (relative to the assets folder) must be readable, or the program
// stops before its first frame.
int RunProgram(const Options& options, ScriptRunner& runner,
               const std::vector<std::string>& neededAssets = {});

}  // namespace tev::desktop
