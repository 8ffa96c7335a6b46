// One generated stage: its drawing, its solution and the figures the manifest records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Manifest.h"

namespace levelgen {

struct Stage {
  std::vector<std::string> rows;
  std::string solution;
  ManifestRow figures;   // figures.stage is the stage number; seed 0 for a hand-drawn stage
  bool hasTurn = false;  // some box is pushed in two directions
  double proofSeconds = 0;
  size_t proofBytes = 0;
};

}  // namespace levelgen
