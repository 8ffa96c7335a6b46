// Checks a folder of stage files against the rules of the stage set, replaying every solution
// through the game's own puzzle core. The manifest supplies the proof flags and move counts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Solver.h"

namespace levelgen {

// Every broken rule as one line naming its stage file (or the manifest); empty when all hold.
// With `prove` the solver proves every stage again, on `jobs` threads and in at most memoryBytes
// each, instead of trusting the manifest's flag: the solution must have the fewest moves, and the
// fewest pushes among those.
std::vector<std::string> VerifyStageSet(const std::string& dir, const std::string& manifestPath,
                                        bool prove = false, int jobs = 1,
                                        size_t memoryBytes = SolveLimits{}.memoryBytes);

}  // namespace levelgen
