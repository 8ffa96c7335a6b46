/*
 * Parses a stage map file and checks it step by step, so the first fault found becomes the error
 * text and no partial result is returned. The member checks come first, then the row count, then
 * each row as it is copied.
 */
#include "core/MapFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "core/Cell.h"

namespace {

// Returning null here lets each check fail in a single return; the reason is dropped when the
// caller passed no string.
std::unique_ptr<MapFileData> Reject(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return nullptr;
}

}  // namespace

std::unique_ptr<MapFileData> ParseMapFile(std::string_view bytes, std::string* error) {
  rapidjson::Document document;
  // Iterative parsing: a hostile file of deeply nested arrays cannot exhaust the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(bytes.data(), bytes.size());
  if (document.HasParseError()) {
    return Reject(error, std::string("not valid JSON (") +
                             rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                             std::to_string(document.GetErrorOffset()) + ")");
  }
  // FindMember may only be called on an object, so this test has to precede the lookups.
  if (!document.IsObject()) return Reject(error, "the top level is not an object");

  const auto map = document.FindMember("map");
  if (map == document.MemberEnd()) return Reject(error, "no \"map\"");
  if (!map->value.IsArray()) return Reject(error, "\"map\" is not an array");
  const auto solution = document.FindMember("solution");
  if (solution == document.MemberEnd()) return Reject(error, "no \"solution\"");
  if (!solution->value.IsString()) return Reject(error, "\"solution\" is not a string");

  const rapidjson::Value& rows = map->value;
  // The size limits match those of Board::Load, so rows accepted here are not refused there. An
  // empty array passes.
  if (rows.Size() >= kMaxBoardCells) {
    return Reject(error, std::to_string(rows.Size()) + " rows, at most " +
                             std::to_string(kMaxBoardCells - 1) + " allowed");
  }
  auto data = std::make_unique<MapFileData>();
  data->rows.reserve(rows.Size());
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const rapidjson::Value& row = rows[i];
    if (!row.IsString()) return Reject(error, "row " + std::to_string(i) + " is not a string");
    if (row.GetStringLength() >= kMaxBoardCells) {
      return Reject(error, "row " + std::to_string(i) + " has " +
                               std::to_string(row.GetStringLength()) + " cells, at most " +
                               std::to_string(kMaxBoardCells - 1) + " allowed");
    }
    // Copied with its length, so a NUL character inside the string does not cut the row short.
    data->rows.emplace_back(row.GetString(), row.GetStringLength());
  }
  data->solution.assign(solution->value.GetString(), solution->value.GetStringLength());
  return data;
}
