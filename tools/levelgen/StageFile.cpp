/*
 * Builds a stage's compact JSON in memory, then writes that text to disk in one go.
 */
#include "StageFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>

namespace levelgen {

std::string StageFileText(const std::vector<std::string>& rows, const std::string& solution) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("map");
  writer.StartArray();
  // Passing the length spares the writer a search for the terminating zero.
  for (const std::string& row : rows)
    writer.String(row.c_str(), static_cast<rapidjson::SizeType>(row.size()));
  writer.EndArray();
  writer.Key("solution");
  writer.String(solution.c_str(), static_cast<rapidjson::SizeType>(solution.size()));
  writer.EndObject();
  return buffer.GetString();
}

bool WriteStageFile(const std::string& path, const std::vector<std::string>& rows,
                    const std::string& solution) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << StageFileText(rows, solution);
  // Flushing before the test brings out errors still hidden in the buffer, such as a full disk. A
  // failed open ends up false here too.
  return static_cast<bool>(out.flush());
}

}  // namespace levelgen
