// The manifest beside the tool: one tab-separated row of figures per stage.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace levelgen {

struct ManifestRow {
  int stage = 0;
  int width = 0;
  int height = 0;
  int boxes = 0;
  int moves = 0;
  int pushes = 0;
  int boxChanges = 0;
  uint64_t expanded = 0;
  uint64_t seed = 0;
  bool proven = false;
};

std::string ManifestText(const std::vector<ManifestRow>& rows);
// Rows by stage number; false with a message naming the first bad line.
bool ParseManifest(const std::string& text, std::map<int, ManifestRow>* rows, std::string* error);

}  // namespace levelgen
