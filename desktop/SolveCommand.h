// The script command `solve FRAMES`: plays the running game scene's stage by its reference
// solution, one arrow key a move, FRAMES frames apart (a move is refused while the one before
// still animates). Checks use it to win a stage or a match whose map is drawn while they run.
#pragma once

#include <string>
#include <vector>

#include "desktop/ScriptRunner.h"

namespace tev::desktop {

bool RunSolveCommand(ScriptRunner& runner, const std::vector<std::string>& args,
                     std::string* error);

}  // namespace tev::desktop
