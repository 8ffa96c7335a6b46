// The packaged stage files: whatever the parser accepts is a board the game can lay out.
#include "core/MapFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  std::string error;
  const auto map = ParseMapFile(fuzz::Text(data, size), &error);
  if (map == nullptr) return 0;
  if (map->rows.size() >= 100) fuzz::Fail("a map of 100 rows or more was accepted");
  for (const std::string& row : map->rows) {
    if (row.size() >= 100) fuzz::Fail("a row of 100 cells or more was accepted");
  }
  return 0;
}
