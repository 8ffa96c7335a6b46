// Whole-file reading for the tool's inputs.
#pragma once

#include <optional>
#include <string>

namespace levelgen {

std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace levelgen
