// Writes stage map files: {"map":[rows...],"solution":"..."}, compact. Reading goes through the
// game's own parser (core/MapFile.h).
#pragma once

#include <string>
#include <vector>

namespace levelgen {

std::string StageFileText(const std::vector<std::string>& rows, const std::string& solution);
// Writes the file whole; false when it cannot be written.
bool WriteStageFile(const std::string& path, const std::vector<std::string>& rows,
                    const std::string& solution);

}  // namespace levelgen
