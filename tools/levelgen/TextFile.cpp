/*
 * Reads a file's raw bytes into a string, or gives nullopt when opening or reading fails.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>

namespace levelgen {

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace levelgen
