/*
 * Checks how the bytes of a stage file become rows and a solution, and how broken files are
 * refused with a null result and a reason. Hand-written cases pin down the messages and the size
 * limit of 99 by 99. The last test damages a good file at random and sends whatever still parses
 * through loading, playing and undoing on a Board.
 */
#include "core/MapFile.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/Board.h"
#include "core/MoveNotation.h"

namespace {

// Builds a valid file of nothing but walls, so that only the row count or row length can be the
// cause of a refusal.
std::string MapWithRows(int rowCount, int rowLength) {
  std::string json = "{\"map\":[";
  for (int i = 0; i < rowCount; ++i) {
    json += (i ? ",\"" : "\"") + std::string(rowLength, '#') + "\"";
  }
  return json + "],\"solution\":\"\"}";
}

}  // namespace

TEST(MapFile, ReadsRowsAsTheyStandAndTheSolution) {
  std::string error;
  const auto data = ParseMapFile(R"({"solution":"rrU","map":["#####","#@$.#","###"]})", &error);
  ASSERT_NE(data, nullptr) << error;
  EXPECT_EQ(data->rows, (std::vector<std::string>{"#####", "#@$.#", "###"}));
  EXPECT_EQ(data->solution, "rrU");
}

TEST(MapFile, RejectsBrokenFilesWithAReason) {
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // The cases run from the outside in: the JSON itself, the top-level value, each field and its
  // type, then single rows and sizes. Rows are numbered from 0 in the messages, so the null after
  // "#@" is row 1.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"map\":[\"#\"],\"solution\":\"r\"", "not valid JSON"},
      {"{\"map\":[],\"solution\":\"\"} trailing", "not valid JSON"},
      {"[\"#\"]", "not an object"},
      {"{\"solution\":\"r\"}", "no \"map\""},
      {"{\"map\":\"#@\",\"solution\":\"r\"}", "\"map\" is not an array"},
      {"{\"map\":[\"#@\"]}", "no \"solution\""},
      {"{\"map\":[\"#@\"],\"solution\":7}", "\"solution\" is not a string"},
      {"{\"map\":[\"#@\",null],\"solution\":\"\"}", "row 1 is not a string"},
      {MapWithRows(100, 3), "100 rows"},
      {MapWithRows(3, 100), "row 0 has 100 cells"},
      // Deep nesting must be refused, not recursed into.
      {std::string(200000, '[') + std::string(200000, ']'), "not an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The nested case is 400000 bytes long; cutting the text at 60 keeps a failure readable.
    EXPECT_EQ(ParseMapFile(c.bytes, &error), nullptr) << c.bytes.substr(0, 60);
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << "error \"" << error << "\" lacks \"" << c.reason << "\"";
  }
}

TEST(MapFile, LargestBoardIs99By99) {
  std::string error;
  EXPECT_NE(ParseMapFile(MapWithRows(99, 99), &error), nullptr) << error;
  // The error pointer is optional, so a null one must work as well.
  EXPECT_EQ(ParseMapFile(MapWithRows(99, 99), nullptr)->rows.size(), 99u);
}

TEST(MapFile, RowsKeepEmbeddedNulAndLength) {
  const auto data = ParseMapFile(R"({"map":["a\u0000b",""],"solution":""})", nullptr);
  ASSERT_NE(data, nullptr);
  // The length 3 is needed: built from the plain literal, the string would end at the NUL and hold
  // just "a".
  EXPECT_EQ(data->rows[0], std::string("a\0b", 3));
  EXPECT_EQ(data->rows[1], "");
}

// Damaged copies of a good file must either parse into a board that plays safely or be
// refused; under the sanitizers this catches any read outside the board.
TEST(MapFile, DamagedFilesNeverCrashTheCore) {
  const std::string good =
      R"({"map":["  #####","###   #","#.@$  #","### $.#","#.##$ #","# # . ##","#$ *$$.#","#   .  #","########"],)"
      R"("solution":"rRRdLt4951b5151"})";
  // Map symbols, JSON punctuation and the characters of item moves are mixed, so edits hit the
  // syntax as well as the board and the solution. The "\\t" is a backslash followed by the letter
  // t, not a tab.
  const std::string alphabet = "#@+$*. \"[]{},:\\tb0123456789x";
  std::mt19937 random(11);
  int parsed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    const int edits = std::uniform_int_distribution<int>(1, 6)(random);
    for (int e = 0; e < edits; ++e) {
      // At most six edits are made to a much longer text, so it never becomes empty and size() - 1
      // cannot wrap round.
      const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
      const char c =
          alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
      switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0:
          bytes[at] = c;
          break;
        case 1:
          bytes.insert(at, 1, c);
          break;
        default:
          bytes.erase(at, 1);
          break;
      }
    }
    std::string error;
    const auto data = ParseMapFile(bytes, &error);
    if (data == nullptr) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++parsed;
    Board board;
    // Whatever the parser accepts must also load, so its size limits may not be looser than the
    // board's.
    ASSERT_TRUE(board.Load(*data));
    // The added moves try each direction, a teleport up and left, a bomb on the worker's own cell
    // and a long teleport. Refusals are fine here, so results are not checked.
    for (const std::string& move : SplitMoves(data->solution + "udlrt4949b5050t5555")) {
      board.ApplyMove(move);
    }
    while (board.UndoMove()) {
    }
    // Workers that are not controlled may block the way back; one alone never does.
    if (board.GetOtherWorkers().empty()) {
      EXPECT_EQ(board.GetMoveHistory(), "");
    }
  }
  // Makes sure enough damaged files still parsed for the playing and undoing above to have been
  // exercised.
  EXPECT_GT(parsed, 100);
}
