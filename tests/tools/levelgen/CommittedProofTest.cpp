// The solver proves committed stages again with exactly the manifest's moves and pushes: a change
// to the search that loses optimality or the fewest-pushes tie-break shows here. A sample keeps
// the suite quick; `tevalon-levelgen verify --prove` checks every stage.
#include <gtest/gtest.h>

#include <map>

#include "Manifest.h"
#include "Maze.h"
#include "Solver.h"
#include "TextFile.h"
#include "core/MapFile.h"

namespace levelgen {
namespace {

const std::string kRoot = TEVALON_SOURCE_DIR;

TEST(CommittedProofTest, FindsTheManifestsMovesAndPushes) {
  std::map<int, ManifestRow> rows;
  std::string error;
  auto text = ReadTextFile(kRoot + "/tools/levelgen/manifest.tsv");
  ASSERT_TRUE(text && ParseManifest(*text, &rows, &error)) << error;
  // Every fourteenth stage up to 700, from every block, with the hardest proof of those blocks.
  std::vector<int> sample;
  for (int n = 14; n <= 700; n += 14) sample.push_back(n);
  sample.push_back(628);
  for (int n : sample) {
    const ManifestRow& row = rows.at(n);
    auto bytes = ReadTextFile(kRoot + "/assets/mapData/mapData" + std::to_string(n) + ".json");
    ASSERT_TRUE(bytes) << n;
    auto data = ParseMapFile(*bytes, &error);
    ASSERT_TRUE(data) << n << ": " << error;
    auto maze = Maze::Parse(data->rows, &error);
    ASSERT_TRUE(maze) << n << ": " << error;
    SolveResult r = Solve(*maze);
    ASSERT_EQ(r.status, SolveStatus::kSolved) << n;
    EXPECT_EQ(r.moves, row.moves) << "stage " << n;
    EXPECT_EQ(r.pushes, row.pushes) << "stage " << n;
  }
}

}  // namespace
}  // namespace levelgen
