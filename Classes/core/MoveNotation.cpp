/*
 * Turns move strings into directions, counts, single moves and offsets. GetDirection answers from
 * a table built at compile time, while SplitMoves walks a string through GetMoveAction, whose
 * piece lengths carry it past the digits of item moves.
 */
#include "core/MoveNotation.h"

#include <array>

namespace {

// `valid` tells the zero vector of "t" and "b" from a character that has no direction.
struct DirectionEntry {
  bool valid = false;
  Cell direction;
};

// Indexed by the character's byte, so a look-up costs one load in the move loop.
constexpr std::array<DirectionEntry, 256> MakeDirectionTable() {
  std::array<DirectionEntry, 256> table{};
  table['u'] = table['U'] = {true, {0, -1}};
  table['d'] = table['D'] = {true, {0, 1}};
  table['l'] = table['L'] = {true, {-1, 0}};
  table['r'] = table['R'] = {true, {1, 0}};
  table['t'] = table['b'] = {true, {0, 0}};
  return table;
}

constexpr std::array<DirectionEntry, 256> kDirections = MakeDirectionTable();

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Cell> GetDirection(char letter) {
  // A plain char may be signed; without the cast a byte above 127 could index below the table.
  const DirectionEntry& entry = kDirections[static_cast<unsigned char>(letter)];
  if (!entry.valid) return std::nullopt;
  return entry.direction;
}

bool IsItemLetter(char letter) {
  return letter == 't' || letter == 'b';
}

int GetMoveCount(std::string_view moves) {
  int count = 0;
  for (char c : moves) {
    if (!IsDigit(c)) ++count;
  }
  return count;
}

std::string GetMoveAction(std::string_view moves, int index) {
  if (index < 0 || static_cast<size_t>(index) >= moves.size()) return {};
  return std::string(moves.substr(index, IsItemLetter(moves[index]) ? kItemMoveLength : 1));
}

std::vector<std::string> SplitMoves(std::string_view moves) {
  std::vector<std::string> split;
  // No piece is empty here, so the loop ends: "ub4950r" gives "u", "b4950", "r", and a cut "b49"
  // stays one piece.
  for (size_t index = 0; index < moves.size(); index += split.back().size()) {
    split.push_back(GetMoveAction(moves, static_cast<int>(index)));
  }
  return split;
}

std::optional<Cell> GetItemOffset(std::string_view move) {
  if (move.size() < kItemMoveLength) return std::nullopt;
  for (int i = 1; i < kItemMoveLength; ++i) {
    if (!IsDigit(move[i])) return std::nullopt;
  }
  // Two digits span 00 to 99, so each offset lies between -50 and 49.
  const int dy = (move[1] - '0') * 10 + (move[2] - '0') - 50;
  const int dx = (move[3] - '0') * 10 + (move[4] - '0') - 50;
  return Cell{dx, dy};
}
