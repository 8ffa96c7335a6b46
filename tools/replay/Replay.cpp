/*
 * Plays a move string on a board built from a parsed map and serialises the final state as JSON.
 * Moves run first and in order, with failures collected rather than ending the run, so the report
 * describes the position after the last entry. Nothing is written until the replay is over, and
 * the board is then only queried.
 */
#include "Replay.h"

#include <algorithm>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/Board.h"
#include "core/BoardText.h"
#include "core/MoveNotation.h"
#include "core/StarRating.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void WriteCell(JsonWriter& writer, Cell cell) {
  writer.StartArray();
  writer.Int(cell.x);
  writer.Int(cell.y);
  writer.EndArray();
}

void WriteString(JsonWriter& writer, const std::string& text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

std::string ReplayMoves(const MapFileData& map, std::string_view moves) {
  Board board;
  // The empty string is the failure signal; a real report holds at least the object's braces.
  if (!board.Load(map)) return {};

  int applied = 0;
  std::vector<int> refused;
  const std::vector<std::string> sequence = SplitMoves(moves);
  for (size_t i = 0; i < sequence.size(); ++i) {
    // The whole entry must equal the undo character; anything else goes to ApplyMove.
    const bool ok =
        sequence[i] == std::string(1, kUndoMove) ? board.UndoMove() : board.ApplyMove(sequence[i]);
    if (ok) {
      ++applied;
    } else {
      // Indexes are zero-based and count undo entries too: if the second of three entries fails,
      // applied is 2 and refused is [1].
      refused.push_back(static_cast<int>(i));
    }
  }

  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  writer.Key("applied");
  writer.Int(applied);
  writer.Key("refused");
  writer.StartArray();
  for (int index : refused) writer.Int(index);
  writer.EndArray();
  writer.Key("moveHistory");
  WriteString(writer, board.GetMoveHistory());
  writer.Key("moveCount");
  writer.Int(GetMoveCount(board.GetMoveHistory()));
  writer.Key("solutionMoveCount");
  writer.Int(GetMoveCount(board.GetSolution()));
  writer.Key("boxCount");
  writer.Int(board.GetBoxCount());
  writer.Key("boxesOnGoal");
  writer.Int(board.GetBoxesOnGoal());
  writer.Key("cleared");
  writer.Bool(board.CheckGameClear());
  writer.Key("stars");
  writer.Int(GetStarCount(board.GetMoveHistory(), board.GetSolution()));
  writer.Key("worker");
  // A negative tag means no worker cell, reported as [-1,-1] so the key always holds a pair.
  WriteCell(writer, board.GetWorkerTag() >= 0 ? GetTagCell(board.GetWorkerTag()) : Cell{-1, -1});
  writer.Key("boxes");
  // Tags order by row, then column.
  std::vector<int> boxes = board.GetBoxes();
  std::sort(boxes.begin(), boxes.end());
  writer.StartArray();
  for (int tag : boxes) WriteCell(writer, GetTagCell(tag));
  writer.EndArray();
  writer.Key("bombedCells");
  writer.StartArray();
  // Unlike boxes, these go out as raw tags, in the board's own order.
  for (int tag : board.GetBombedCells()) writer.Int(tag);
  writer.EndArray();
  writer.Key("board");
  writer.StartArray();
  for (const std::string& row : DrawBoard(board)) WriteString(writer, row);
  writer.EndArray();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}
