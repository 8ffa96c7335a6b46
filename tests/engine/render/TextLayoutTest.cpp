// Breaking texts into lines: spaces, scripts without spaces, words wider than the line.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextLayout.h"

namespace tev {
namespace {

// Every character 10 units wide.
float Monospace(std::u32string_view s) {
  return 10.0f * float(s.size());
}

std::vector<std::string> Lines(const std::string& text, float width) {
  std::vector<std::string> out;
  for (const auto& line : BreakLines(DecodeUtf8(text), width, Monospace)) {
    out.push_back(EncodeUtf8(line));
  }
  return out;
}

TEST(TextLayout, BreaksLines) {
  using L = std::vector<std::string>;
  const struct {
    const char* text;
    float width;
    L lines;
  } cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one two three", 75, {"one two", "three"}},
      {"one two three", 130, {"one two three"}},
      {"a\nb c", 0, {"a", "b c"}},
      {"a\n\nb", 100, {"a", "", "b"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"道具箱里有炸弹", 30, {"道具箱", "里有炸", "弹"}},
      {"ok 好的", 30, {"ok", "好的"}},
      {"สวัสดี", 30, {"สวั", "สดี"}},  // vowel marks stay with their consonants
      {"", 50, {""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

// A word of 15 000 letters, as a host text could bring: wrapped into lines of 40 letters it
// must not be measured again for every line, which made wrapping quadratic in its length.
TEST(TextLayout, MeasuresALongWordAFewTimesNotOncePerLine) {
  const auto word = FileUtils::ReadText(TEVALON_SOURCE_DIR "/tests/engine/render/data/long-word.txt");
  ASSERT_TRUE(word);
  size_t measured = 0;
  const auto counting = [&](std::u32string_view s) {
    measured += s.size();
    return Monospace(s);
  };
  const auto lines = BreakLines(DecodeUtf8(*word), 400, counting);
  ASSERT_EQ(lines.size(), 375u);
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_EQ(line.size(), 40u);
    joined += EncodeUtf8(line);
  }
  EXPECT_EQ(joined, *word);
  EXPECT_LT(measured, 20 * word->size());
}

TEST(TextLayout, Utf8RoundTripsAndMarksBrokenBytes) {
  const std::string mixed = "Gold 金币 골드 ทอง सोना 🎁";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(mixed)), mixed);
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(DecodeUtf8("\xe4\xb8"), (std::u32string{0xFFFD, 0xFFFD}));  // cut short
  EXPECT_EQ(DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
}

}  // namespace
}  // namespace tev
