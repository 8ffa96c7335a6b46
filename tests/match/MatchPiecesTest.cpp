#include "match/MatchPieces.h"

#include <gtest/gtest.h>

namespace {

using tev::names::JoinMatchPieces;

TEST(MatchPiecesTest, ABarInsideAPieceNeverShiftsTheFields) {
  EXPECT_EQ(JoinMatchPieces({"kr", "Mina", "jp", "Ken"}), "kr|Mina|jp|Ken");
  EXPECT_EQ(JoinMatchPieces({"kr|jp", "a|b|c", "", "|"}), "krjp|abc||");
  EXPECT_EQ(JoinMatchPieces({}), "");
}

}  // namespace
