/*
 * Generates two short ranges of stages through Make, which also expects that no stage failed. One
 * test compares a run on one thread with a run on four; the other holds each stage against the
 * plan from PlanFor and against its neighbours.
 */
#include "Generator.h"

#include <gtest/gtest.h>

#include <set>

#include "Canonical.h"
#include "Maze.h"

namespace levelgen {
namespace {

std::vector<Stage> Make(int first, int last, int jobs) {
  GenerateOptions options;
  options.first = first;
  options.last = last;
  options.jobs = jobs;
  GenerateStats stats;
  std::vector<Stage> stages = GenerateStages(options, &stats);
  EXPECT_EQ(stats.failed, 0);
  return stages;
}

TEST(GeneratorTest, SameSeedSameStagesWhateverTheThreads) {
  std::vector<Stage> one = Make(1, 16, 1), four = Make(1, 16, 4);
  ASSERT_EQ(one.size(), 16u);
  ASSERT_EQ(four.size(), 16u);
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].figures.stage, static_cast<int>(i) + 1);
    EXPECT_EQ(one[i].rows, four[i].rows) << "stage " << i + 1;
    EXPECT_EQ(one[i].solution, four[i].solution) << "stage " << i + 1;
  }
}

TEST(GeneratorTest, StagesKeepThePlanAndClimbInsideABlock) {
  std::vector<Stage> stages = Make(101, 112, 4);
  ASSERT_EQ(stages.size(), 12u);
  // The plan of stage 101 is applied to all twelve stages, so the range must stay inside one
  // block.
  StagePlan plan = PlanFor(101);
  std::set<std::string> keys;
  for (size_t i = 0; i < stages.size(); ++i) {
    const Stage& s = stages[i];
    std::string error;
    auto maze = Maze::Parse(s.rows, &error);
    ASSERT_TRUE(maze) << error;
    EXPECT_TRUE(s.figures.proven);
    EXPECT_TRUE(s.hasTurn);
    EXPECT_LE(s.figures.width, kMaxSide);
    EXPECT_LE(s.figures.height, kMaxSide);
    EXPECT_GE(s.figures.boxes, plan.minBoxes);
    EXPECT_LE(s.figures.boxes, plan.maxBoxes);
    EXPECT_EQ(maze->TotalGoals(), s.figures.boxes);
    EXPECT_GE(s.figures.moves, plan.minMoves);
    // insert reports false for a key already there, so a stage that is a turned or mirrored copy
    // of an earlier one fails.
    EXPECT_TRUE(keys.insert(CanonicalKey(s.rows)).second);
    if (i > 0) {
      // Equal scores pass; only a drop from one stage to the next fails.
      EXPECT_LE(DifficultyScore(stages[i - 1]), DifficultyScore(s));
    }
  }
}

}  // namespace
}  // namespace levelgen
