/*
 * Runs VerifyStageSet on small stage sets written to disk and compares the problems it returns.
 * AddStage writes a stage file at once but only collects its manifest row; Verify() then writes
 * the manifest from the collected rows and checks the folder, so it must come after the stages are
 * added. Called with true as its third argument, VerifyStageSet also solves each stage again and
 * compares moves and pushes.
 */
#include "Verify.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Manifest.h"
#include "StageFile.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;

class VerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per case: cases run in parallel must not remove each other's stages.
    const char* writable = std::getenv("TEVALON_WRITABLE");
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::path(writable ? writable : fs::temp_directory_path().string()) / ("verify-" + name);
    // Nothing removes the folder after a test, so stages left by an earlier run are cleared here
    // before they can join the new set.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void AddStage(int n, const std::vector<std::string>& rows, const std::string& solution,
                ManifestRow row) {
    // A failed write leaves only this helper, before the row is collected; the calling test runs
    // on.
    ASSERT_TRUE(WriteStageFile((dir_ / ("mapData" + std::to_string(n) + ".json")).string(), rows,
                               solution));
    // The number given as n replaces the row's own, which is why callers pass 0 as its first
    // value.
    row.stage = n;
    rows_.push_back(row);
  }

  std::vector<std::string> Verify() {
    // The temporary stream closes at the end of this statement, so the manifest is complete on
    // disk before it is read back.
    std::ofstream((dir_ / "manifest.tsv").string()) << ManifestText(rows_);
    return VerifyStageSet(dir_.string(), (dir_ / "manifest.tsv").string());
  }

  fs::path dir_;
  std::vector<ManifestRow> rows_;
};

// In solutions a small letter is a step and a capital a push: "rRR" walks to the box, then pushes
// it two cells onto the goal, 3 moves and 2 pushes.
const std::vector<std::string> kLine = {"#######", "#@ $ .#", "#######"};
const std::vector<std::string> kTurn = {"#####", "#@  #", "# $ #", "#  .#", "#####"};

TEST_F(VerifyTest, AcceptsAGoodSet) {
  AddStage(1, kLine, "rRR", {0, 7, 3, 1, 3, 2, 1, 2, 0, true});
  AddStage(2, kTurn, "rDldR", {0, 5, 5, 1, 5, 2, 2, 4, 0, true});
  EXPECT_EQ(Verify(), std::vector<std::string>{});
}

TEST_F(VerifyTest, NamesEveryBrokenStage) {
  AddStage(1, kLine, "rRr", {0, 7, 3, 1, 3, 2, 1, 2, 0, true});     // wrong letter case
  AddStage(2, kTurn, "rDldR", {0, 5, 5, 1, 5, 2, 2, 4, 0, false});  // not proven
  AddStage(3, {"#####", "# @ #", "#  $.#", "######"}, "",
           {0, 6, 4, 1, 0, 0, 0, 0, 0, true});  // not solved
  AddStage(4, {"#######", "#. $ @#", "#######"}, "lLL",
           {0, 7, 3, 1, 3, 2, 1, 2, 0, true});  // stage 1 mirrored
  AddStage(6, {"######", "#$ .@#", "######"}, "",
           {0, 6, 3, 1, 0, 0, 0, 0, 0, true});  // dead box, gap
  std::vector<std::string> problems = Verify();
  // Searching for a part of the text ignores order and further messages, as one stage may break
  // several rules.
  auto mentions = [&](const std::string& text) {
    for (const std::string& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("mapData1.json: solution: the solution's letter cases differ"));
  EXPECT_TRUE(mentions("mapData2.json: is not proven optimal"));
  EXPECT_TRUE(mentions("mapData3.json: solution does not clear the board"));
  EXPECT_TRUE(mentions("mapData4.json: is the same stage as mapData1.json"));
  EXPECT_TRUE(mentions("mapData5.json: is missing"));
  EXPECT_TRUE(mentions("mapData6.json: has a box on a dead square"));
}

TEST_F(VerifyTest, ProvingAgainCatchesALongerSolutionOrMorePushes) {
  // A detour of two moves.
  AddStage(1, kLine, "rlrRR", {0, 7, 3, 1, 5, 2, 1, 2, 0, true});
  // As few moves as can be, but two pushes more than the 2 of "dllluurDuR".
  AddStage(2, {"#######", "##  $.#", "#  $ @#", "#  .  #", "#######"}, "lLuRllDldR",
           {0, 7, 5, 2, 10, 4, 3, 2, 0, true});
  // Both solutions are legal and agree with their rows, so the plain check accepts them; only
  // solving again shows that shorter or cheaper ones exist.
  EXPECT_EQ(Verify(), std::vector<std::string>{});
  // The list must be the same, in stage order, whether one job or two do the proofs.
  for (int jobs : {1, 2}) {
    std::vector<std::string> problems =
        VerifyStageSet(dir_.string(), (dir_ / "manifest.tsv").string(), true, jobs);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "mapData1.json: the solver needs 3 moves, the solution has 5",
                  "mapData2.json: the fewest pushes in 10 moves are 2, the solution has 4"}))
        << jobs << " jobs";
  }
}

TEST_F(VerifyTest, ABrokenManifestIsReported) {
  AddStage(1, kLine, "rRR", {0, 7, 3, 1, 3, 2, 1, 2, 0, true});
  std::ofstream((dir_ / "manifest.tsv").string()) << "stage\n1\tseven\n";
  std::vector<std::string> problems =
      VerifyStageSet(dir_.string(), (dir_ / "manifest.tsv").string());
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("manifest line 2 is malformed"), std::string::npos);
}

}  // namespace
}  // namespace levelgen
