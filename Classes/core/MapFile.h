// Stage map files: a JSON object with "map" (the rows, top first) and "solution" (a
// reference solution in move notation).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct MapFileData {
  std::vector<std::string> rows;  // the "map" array in file order; rows may differ in length
  std::string solution;
};

// Parses the bytes of a map file. Returns null, with the reason in *error when given, for
// anything that is not a JSON object with a "map" array of strings and a "solution"
// string, or that has 100 or more rows or a row of 100 or more cells.
std::unique_ptr<MapFileData> ParseMapFile(std::string_view bytes, std::string* error);
