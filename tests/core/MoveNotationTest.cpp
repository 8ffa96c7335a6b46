/*
 * Pins the text form of moves: one letter per move, where the item letters t and b carry four
 * digits that belong to the same move. The tests cover counting moves, picking one, the direction
 * of a letter, the offset inside an item move and the split of a whole string. Most cases lean on
 * rrULt4950d, whose six moves are r, r, U, L, t4950 and d.
 */
#include "core/MoveNotation.h"

#include <gtest/gtest.h>

TEST(MoveNotation, MoveCountSkipsDigits) {
  EXPECT_EQ(GetMoveCount("rrULt4950d"), 6);
  EXPECT_EQ(GetMoveCount(""), 0);
  EXPECT_EQ(GetMoveCount("b4950t5151"), 2);
}

TEST(MoveNotation, MoveActionSplitsByLetter) {
  struct Case {
    int index;
    const char* expected;
  };
  // The index counts characters, not moves: t stands at 4 and its digits fill 5 to 8, so d is at
  // 9. Index 10 is the end of the string and gives an empty text, as do 11 and -1.
  const Case cases[] = {
      {0, "r"}, {3, "L"}, {4, "t4950"}, {9, "d"}, {10, ""}, {11, ""}, {-1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMoveAction("rrULt4950d", c.index), c.expected) << "index " << c.index;
  }
  // A letter outside the table is one character; a cut-off item move keeps what is left.
  EXPECT_EQ(GetMoveAction("~r", 0), "~");
  EXPECT_EQ(GetMoveAction("rb49", 1), "b49");
}

TEST(MoveNotation, DirectionTableHasExactlyTheTenLetters) {
  const std::string letters = "udlrUDLRtb";
  // Runs through all byte values, so codes from 128 up, negative where char is signed, must also
  // give no direction.
  for (int c = 0; c < 256; ++c) {
    const bool inTable = letters.find(static_cast<char>(c)) != std::string::npos && c != 0;
    EXPECT_EQ(GetDirection(static_cast<char>(c)).has_value(), inTable) << c;
  }
  // A Cell is x then y, with y growing downward. t and b are in the table with a zero step; where
  // their item goes comes from GetItemOffset.
  EXPECT_EQ(*GetDirection('u'), (Cell{0, -1}));
  EXPECT_EQ(*GetDirection('D'), (Cell{0, 1}));
  EXPECT_EQ(*GetDirection('l'), (Cell{-1, 0}));
  EXPECT_EQ(*GetDirection('R'), (Cell{1, 0}));
  EXPECT_EQ(*GetDirection('t'), (Cell{0, 0}));
  EXPECT_EQ(*GetDirection('b'), (Cell{0, 0}));
}

TEST(MoveNotation, ItemOffsetIsDyThenDx) {
  // Each offset is its two digits less 50: in t4853, 48 gives dy -2 and 53 gives dx 3, so the Cell
  // is {3, -2}.
  EXPECT_EQ(*GetItemOffset("b4950"), (Cell{0, -1}));
  EXPECT_EQ(*GetItemOffset("t5151"), (Cell{1, 1}));
  EXPECT_EQ(*GetItemOffset("t4853"), (Cell{3, -2}));
  EXPECT_FALSE(GetItemOffset("t495"));
  EXPECT_FALSE(GetItemOffset("t49x0"));
}

TEST(MoveNotation, SplitMovesWalksMoveByMove) {
  EXPECT_EQ(SplitMoves("rrULt4950d~b51"),
            (std::vector<std::string>{"r", "r", "U", "L", "t4950", "d", "~", "b51"}));
  EXPECT_TRUE(SplitMoves("").empty());
}
