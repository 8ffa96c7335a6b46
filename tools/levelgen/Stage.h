// One generated stage with the figures the manifest records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

struct Stage {
  int number = 0;
  std::vector<std::string> rows;
  std::string solution;
  int width = 0;
  int height = 0;
  int boxes = 0;
  int moves = 0;
  int pushes = 0;
  int boxChanges = 0;
  uint64_t expanded = 0;
  uint64_t seed = 0;  // candidate seed; 0 for the hand-drawn teaching rooms
  bool proven = false;
  bool hasTurn = false;
  double proofSeconds = 0;
  size_t proofBytes = 0;
};

}  // namespace levelgen
