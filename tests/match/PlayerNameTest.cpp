// The one name rule: what a player can read and what would hide itself or disturb the text
// around it, and what is left of a refused name once cleaned.
#include "match/PlayerName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tev::names::IsReadableName;
using tev::names::ReadableName;

struct NameCase {
  const char* why;
  std::string name;
  bool readable;
  std::string kept;  // what ReadableName leaves
};

std::string Repeat(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// A character of three bytes, and a combining acute accent.
const std::string kHangul = "\xEA\xB0\x80";
const std::string kMark = "\u0301";

TEST(PlayerNameTest, ReadableNamesPassAndOthersAreCleanedToWhatCanBeRead) {
  const NameCase cases[] = {
      {"plain", "Mina", true, "Mina"},
      {"single inner spaces", "Jean Luc Picard", true, "Jean Luc Picard"},
      {"other scripts", "L\u00e9a \ud55c\uad6d\uc5b4 \u0928\u092e\u0938\u094d\u0924\u0947", true,
       "L\u00e9a \ud55c\uad6d\uc5b4 \u0928\u092e\u0938\u094d\u0924\u0947"},
      {"24 characters", std::string(24, 'x'), true, std::string(24, 'x')},
      {"24 characters of 3 bytes", Repeat(kHangul, 24), true, Repeat(kHangul, 24)},
      {"an emoji and a word", "\xF0\x9F\x8E\xAE player", true, "\xF0\x9F\x8E\xAE player"},
      {"a few marks on one letter", "e" + Repeat(kMark, 4), true, "e" + Repeat(kMark, 4)},
      {"empty", "", false, ""},
      {"25 characters", std::string(25, 'x'), false, std::string(24, 'x')},
      {"the match text's separator", "a|b|c|d", false, "abcd"},
      {"control characters",
       "a\x07"
       "b\n",
       false, "ab"},
      {"C1 control", "a\u0085b", false, "ab"},
      {"zero-width spaces only", "\u200b\u200b\u200b", false, ""},
      {"word joiner and BOM", "\u2060a\ufeff", false, "a"},
      {"direction override", "abc\u202edef", false, "abcdef"},
      {"isolates", "\u2066abc\u2069", false, "abc"},
      {"line and paragraph separators", "a\u2028b\u2029", false, "ab"},
      {"Hangul fillers", "\u3164\u115f\u1160\uffa0", false, ""},
      {"braille blank", "\u2800", false, ""},
      {"no-break and ideographic spaces", "a\u00a0b\u3000c", false, "abc"},
      {"tag characters", "a\U000E0041", false, "a"},
      {"soft hyphen", "a\u00adb", false, "ab"},
      {"spaces only", "   ", false, ""},
      {"leading and trailing spaces", " Mina ", false, "Mina"},
      {"double space", "Jean  Luc", false, "Jean Luc"},
      {"stacked marks", "Z" + Repeat(kMark, 24), false, "Z" + Repeat(kMark, 4)},
      {"a mark with no letter", "\u0301abc", false, "abc"},
      {"a mark after a space", "a \u0301b", false, "a b"},
      {"overlong and surrogate bytes",
       "ab\xc0\xaf"
       "c\xed\xa0\x80\xff",
       false, "abc"},
      {"a sequence cut short", "ab\xe2\x82", false, "ab"},
      {"past U+10FFFF", "a\xF4\x90\x80\x80", false, "a"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(IsReadableName(c.name), c.readable) << c.why;
    EXPECT_EQ(ReadableName(c.name), c.kept) << c.why;
  }
}

// Cleaning cuts at the length limit without leaving a space at the end.
TEST(PlayerNameTest, CleaningCutsAtTheLimitWithoutATrailingSpace) {
  const std::string name = std::string(23, 'x') + " yz";
  EXPECT_EQ(ReadableName(name), std::string(23, 'x'));
  EXPECT_TRUE(IsReadableName(ReadableName(name)));
}

}  // namespace
