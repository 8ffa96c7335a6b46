/*
 * Pins the star limits against a reference solution of 20 moves: up to 20 moves earn three stars,
 * 21 to 50 earn two and 51 or more earn one.
 */
#include "core/StarRating.h"

#include <string>

#include <gtest/gtest.h>

TEST(StarRating, ThresholdsAroundTheSolutionLength) {
  const std::string solution(20, 'r');
  struct Case {
    int moves;
    int stars;
  };
  const Case cases[] = {{0, 3}, {20, 3}, {21, 2}, {50, 2}, {51, 1}, {500, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetStarCount(std::string(c.moves, 'l'), solution), c.stars) << c.moves << " moves";
  }
}

TEST(StarRating, ItemMovesCountOnceAndDigitsNever) {
  const std::string solution = std::string(19, 'r') + "t5052";  // 20 moves
  // 18 letters and two item moves make 20 moves, though the text has 28 characters; one letter
  // more makes 21 and costs a star.
  EXPECT_EQ(GetStarCount(std::string(18, 'u') + "b4950t5151", solution), 3);
  EXPECT_EQ(GetStarCount(std::string(19, 'u') + "b4950t5151", solution), 2);
}
