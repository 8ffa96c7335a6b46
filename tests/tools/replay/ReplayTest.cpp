/*
 * Checks move replay at two levels: ReplayMoves called directly, and the built tevalon-replay
 * program run through the shell. The direct test compares whole reports as text, so key order and
 * spacing count too. For the program, WriteMap puts a map into the working folder, and RunTool
 * sends both output streams to files there and reads them back with the exit code.
 */
#include "Replay.h"

#include "tests/support/Emulator.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

TEST(Replay, ReportsTheOutcomeInAFixedShape) {
  struct Case {
    const char* name;
    MapFileData map;
    std::string moves;
    std::string report;
  };
  // In the first case u runs into a wall, r pushes the box, x is no move, the first ~ undoes the
  // push, the next two find nothing to undo, and R pushes again. That is three applied (positions
  // 1, 3 and 6) and 0, 2, 4 and 5 refused. Cells are written as column, then row, from zero. In
  // the sorting case the box pushed to [2,4] comes first in the map but second in the report,
  // since row 3 precedes row 4.
  const Case cases[] = {
      {"refusals are numbered by position in the sequence",
       {{"######", "#@$. #", "######"}, "R"},
       "urx~~~R",
       R"({"applied":3,"refused":[0,2,4,5],"moveHistory":"R","moveCount":1,)"
       R"("solutionMoveCount":1,"boxCount":1,"boxesOnGoal":1,"cleared":true,"stars":3,)"
       R"("worker":[2,1],"boxes":[[3,1]],"bombedCells":[],"board":["######","# @* #","######"]})"},
      {"a bombed wall is drawn as empty floor",
       {{"#######", "#@#  ##", "#######"}, ""},
       "b5054~b5054",
       R"({"applied":3,"refused":[],"moveHistory":"b5054","moveCount":1,)"
       R"("solutionMoveCount":0,"boxCount":0,"boxesOnGoal":0,"cleared":true,"stars":2,)"
       R"("worker":[1,1],"boxes":[],"bombedCells":[105],"board":["#######","#@#   #","#######"]})"},
      {"short rows stay short",
       {{"#####", "#.$@#", "#$ ", "#*.#", "####"}, "lLdr"},
       "",
       R"({"applied":0,"refused":[],"moveHistory":"","moveCount":0,)"
       R"("solutionMoveCount":4,"boxCount":3,"boxesOnGoal":1,"cleared":false,"stars":3,)"
       R"("worker":[3,1],"boxes":[[2,1],[1,2],[1,3]],"bombedCells":[],)"
       R"("board":["#####","#.$@#","#$ ","#*.#","####"]})"},
      {"boxes sorted by row then column, not by identity",
       {{"#######", "#     #", "# $@  #", "#  $  #", "#     #", "#######"}, ""},
       "uldd",
       R"({"applied":4,"refused":[],"moveHistory":"ulDD","moveCount":4,)"
       R"("solutionMoveCount":0,"boxCount":2,"boxesOnGoal":0,"cleared":false,"stars":2,)"
       R"("worker":[2,3],"boxes":[[3,3],[2,4]],"bombedCells":[],)"
       R"("board":["#######","#     #","#     #","# @$  #","# $   #","#######"]})"},
      {"no worker",
       {{"#$.#"}, ""},
       "r~",
       R"({"applied":0,"refused":[0,1],"moveHistory":"","moveCount":0,)"
       R"("solutionMoveCount":0,"boxCount":1,"boxesOnGoal":0,"cleared":false,"stars":3,)"
       R"("worker":[-1,-1],"boxes":[[1,0]],"bombedCells":[],"board":["#$.#"]})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplayMoves(c.map, c.moves), c.report) << c.name;
  }
}

namespace {

// A private folder for the tool's files: the suite's writable folder when CTest gives one.
std::string WorkDir() {
  // A variable that is set but empty counts as unset.
  const char* writable = std::getenv("TEVALON_WRITABLE");
  const std::string dir = (writable != nullptr && *writable != '\0')
                              ? std::string(writable)
                              : std::string(TEVALON_BINARY_DIR) + "/test-writable/replay_tests";
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the bytes as they are, white space included; a file that cannot be opened gives an empty
  // string.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

struct RunResult {
  // Stays -1 when the command did not end with a normal exit, so it cannot be taken for a real
  // exit code.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Output files are named after the running test, so cases may run in parallel.
RunResult RunTool(const std::string& arguments) {
  const std::string base =
      WorkDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The shell splits this line, so the folder and the paths in the arguments must have no spaces
  // or shell characters.
  const std::string command = EmulatorPrefix() + TEVALON_BINARY_DIR + "/bin/tevalon-replay " +
                              arguments + " >" + base + ".out 2>" + base + ".err";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(base + ".out"),
          ReadText(base + ".err")};
}

std::string WriteMap(const std::string& name, const std::string& bytes) {
  const std::string path = WorkDir() + "/" + name;
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the tool is started.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace

TEST(ReplayTool, PlaysTheFileSolution) {
  const std::string map =
      WriteMap("ok.json", R"({"map":["#####","#@$.#","#####"],"solution":"R"})");
  const RunResult run = RunTool("--map " + map + " --solution");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // rfind from position 0 can only match at the start, so this checks the beginning of the report
  // and leaves the rest open.
  EXPECT_EQ(run.out.rfind(R"({"applied":1,"refused":[],"moveHistory":"R",)", 0), 0u) << run.out;
  EXPECT_EQ(run.out.back(), '\n');
  EXPECT_EQ(run.err, "");
}

TEST(ReplayTool, UnreadableMapExitsWithTwoAndOneLine) {
  // This is well-formed JSON, but its second map row is a number instead of text.
  const std::string broken = WriteMap("broken.json", R"({"map":["#@",5],"solution":""})");
  // One file exists with bad content, the other does not exist; both must fail in the same way.
  for (const std::string& path : {broken, std::string("/nonexistent/map.json")}) {
    const RunResult run = RunTool("--map " + path + " --moves r");
    EXPECT_EQ(run.exitCode, 2) << path;
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    // The first newline is also the last character, so the message is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  }
}
