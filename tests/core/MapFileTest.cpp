#include "core/MapFile.h"

#include <string>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(ParseMapFile(c.bytes, &error), nullptr) << c.bytes.substr(0, 60);
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << "error \"" << error << "\" lacks \"" << c.reason << "\"";
  }
}

TEST(MapFile, LargestBoardIs99By99) {
  std::string error;
  EXPECT_NE(ParseMapFile(MapWithRows(99, 99), &error), nullptr) << error;
  EXPECT_EQ(ParseMapFile(MapWithRows(99, 99), nullptr)->rows.size(), 99u);
}

TEST(MapFile, RowsKeepEmbeddedNulAndLength) {
  const auto data = ParseMapFile(R"({"map":["a\u0000b",""],"solution":""})", nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->rows[0], std::string("a\0b", 3));
  EXPECT_EQ(data->rows[1], "");
}
