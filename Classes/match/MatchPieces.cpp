/*
 * Joins pieces without their own "|"; an empty piece keeps its place: "a|b", "", "c" gives
 * "ab||c".
 */
#include "match/MatchPieces.h"

namespace tev::names {

std::string JoinMatchPieces(std::initializer_list<std::string_view> pieces) {
  std::string text;
  bool first = true;
  for (std::string_view piece : pieces) {
    if (!first) text.push_back('|');
    first = false;
    for (char c : piece) {
      if (c != '|') text.push_back(c);
    }
  }
  return text;
}

}  // namespace tev::names
