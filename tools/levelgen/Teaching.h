// The opening stages, drawn by hand so that each shows one rule of pushing.
#pragma once

#include <string>
#include <vector>

namespace levelgen {

// Rows of teaching stage n (1-based, up to kTeachingStages).
const std::vector<std::string>& TeachingRows(int n);

}  // namespace levelgen
