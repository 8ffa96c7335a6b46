// Parsing of ".plist" sprite sheets and ".fnt" bitmap fonts: what the asset tool writes reads
// back exactly, and anything malformed is refused whole with a reason.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteSheet.h"

namespace tev {
namespace {

// Wraps frame entries and metadata in a complete plist, so a test spells out just the part it
// varies. Passing `metadata` replaces the whole default block: a case that gives only the format
// key also loses the texture file name and size.
std::string Sheet(const std::string& frames,
                  const std::string& metadata =
                      "<key>format</key><integer>2</integer>"
                      "<key>textureFileName</key><string>00_main.png</string>"
                      "<key>size</key><string>{256,128}</string>") {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Names no texture file of its own, so its page has to come from the sheet's metadata. The refusal
// cases reuse it as the well-formed frame.
const std::string kTile =
    "<key>tile/tile00.webp</key><dict><key>frame</key><string>{{2,4},{30,40}}</string>"
    "<key>offset</key><string>{1,-2}</string><key>rotated</key><false/>"
    "<key>sourceColorRect</key><string>{{1,2},{30,40}}</string>"
    "<key>sourceSize</key><string>{32,48}</string></dict>";
// On a page of its own.
const std::string kTurned =
    "<key>ingame_ch_idle00</key><dict><key>frame</key><string>{{40,0},{20,10}}</string>"
    "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
    "<key>sourceSize</key><string>{20,10}</string>"
    "<key>textureFileName</key><string>00_main_1.png</string></dict>";

TEST(SpriteSheet, ReadsFramesInOrderWithTrimAndRotation) {
  std::string error;
  // The tile goes in first and the turned frame second; the index checks below rely on the parser
  // keeping that order.
  const auto sheet = ParseSpriteSheet(Sheet(kTile + kTurned), &error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->textureFileName, "00_main.png");
  EXPECT_EQ(sheet->size, Size(256, 128));
  // Must be an ASSERT: the lines below index both frames, which would read past the end of a
  // shorter list.
  ASSERT_EQ(sheet->frames.size(), 2u);
  const SheetFrame& tile = sheet->frames[0];
  EXPECT_EQ(tile.name, "tile/tile00.webp");
  EXPECT_EQ(tile.rect, Rect(2, 4, 30, 40));
  EXPECT_EQ(tile.offset, Vec2(1, -2));
  EXPECT_EQ(tile.sourceSize, Size(32, 48));
  EXPECT_FALSE(tile.rotated);
  // Falls back to the metadata's file name, although the metadata dict comes after the frames in
  // the text.
  EXPECT_EQ(tile.textureFileName, "00_main.png");
  EXPECT_EQ(sheet->frames[1].name, "ingame_ch_idle00");
  EXPECT_TRUE(sheet->frames[1].rotated);
  // A frame's own textureFileName wins over the sheet's 00_main.png.
  EXPECT_EQ(sheet->frames[1].textureFileName, "00_main_1.png");
}

TEST(SpriteSheet, RefusesBrokenSheetsWhole) {
  // Has an offset but no frame rectangle. It is placed after the valid kTile, so a parser that
  // merely skipped bad entries would still return one frame and fail the test.
  const std::string noFrame = "<key>a</key><dict><key>offset</key><string>{0,0}</string></dict>";
  // The size pair holds one number instead of two, so three values arrive where a rectangle needs
  // four.
  const std::string badRect =
      "<key>a</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>";
  const std::string negative =
      "<key>a</key><dict><key>frame</key><string>{{1,2},{-3,4}}</string></dict>";
  const std::string junk =
      "<key>a</key><dict><key>frame</key><string>{{x,2},{3,4}}</string></dict>";
  const struct {
    const char* what;
    std::string xml;
  } cases[] = {
      {"not XML", "<plist><dict>"},
      {"no plist", "<dict/>"},
      {"no metadata", "<plist><dict><key>frames</key><dict/></dict></plist>"},
      {"no texture file", Sheet(kTile, "<key>format</key><integer>2</integer>")},
      {"frame without rect", Sheet(kTile + noFrame)},
      {"short rect", Sheet(badRect)},
      {"negative size", Sheet(negative)},
      {"letters in rect", Sheet(junk)},
      {"name without dict", Sheet("<key>a</key><string>x</string>")},
  };
  for (const auto& c : cases) {
    // Declared afresh for each case, so a reason left by an earlier case cannot satisfy the check
    // for a non-empty message.
    std::string error;
    EXPECT_FALSE(ParseSpriteSheet(c.xml, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// The line for character 49 is uneven on purpose: several spaces after the id and a \r\n ending,
// while the others end in \n. Both must read alike.
const char* const kFont =
    "info face=\"Num\" size=40 bold=0\n"
    "common lineHeight=48 base=38 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"num_0.png\"\n"
    "chars count=2\n"
    "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=8 xadvance=22 page=0 chnl=15\n"
    "char id=49   x=20 y=0 width=12 height=30 xoffset=2 yoffset=8 xadvance=14 page=0 chnl=15\r\n"
    "kerning first=48 second=49 amount=-3\n";

TEST(BitmapFontFormat, ReadsGlyphsMetricsAndKerning) {
  std::string error;
  const auto font = ParseBitmapFont(kFont, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->size, 40);
  EXPECT_EQ(font->lineHeight, 48);
  EXPECT_EQ(font->base, 38);
  ASSERT_EQ(font->pageFiles.size(), 1u);
  EXPECT_EQ(font->pageFiles[0], "num_0.png");
  // Glyphs are looked up by character code: '1' is 49, the second char line.
  const BitmapGlyph* one = font->FindGlyph('1');
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->rect, Rect(20, 0, 12, 30));
  EXPECT_EQ(one->xOffset, 2);
  EXPECT_EQ(one->yOffset, 8);
  EXPECT_EQ(one->xAdvance, 14);
  // Code 50 has no char line, so the lookup gives null rather than a substitute glyph.
  EXPECT_EQ(font->FindGlyph('2'), nullptr);
  EXPECT_EQ(font->Kerning('0', '1'), -3);
  // Kerning pairs are ordered: 48 then 49 is listed with -3, while the reverse is not listed and
  // gives 0.
  EXPECT_EQ(font->Kerning('1', '0'), 0);
}

// The char cases start with valid common and page lines, which leaves the char line as the one
// cause of refusal. With pages=1 the sole valid page id is 0, so id 1 is already out of range.
TEST(BitmapFontFormat, RefusesBrokenFonts) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"no common", "page id=0 file=\"a.png\"\nchar id=48 x=0 y=0 width=1 height=1\n"},
      {"zero line height", "common lineHeight=0 base=0 pages=1\npage id=0 file=\"a.png\"\n"},
      {"page out of range", "common lineHeight=9 base=8 pages=1\npage id=1 file=\"a.png\"\n"},
      {"page without file", "common lineHeight=9 base=8 pages=1\n"},
      {"char on missing page",
       "common lineHeight=9 base=8 pages=1\npage id=0 file=\"a.png\"\n"
       "char id=48 x=0 y=0 width=1 height=1 page=3\n"},
      {"char without size",
       "common lineHeight=9 base=8 pages=1\npage id=0 file=\"a.png\"\nchar id=48 x=0 y=0\n"},
      {"negative rect",
       "common lineHeight=9 base=8 pages=1\npage id=0 file=\"a.png\"\n"
       "char id=48 x=-4 y=0 width=1 height=1\n"},
      {"huge id",
       "common lineHeight=9 base=8 pages=1\npage id=0 file=\"a.png\"\n"
       "char id=1e30 x=0 y=0 width=1 height=1\n"},
      {"not a number",
       "common lineHeight=9 base=8 pages=1\npage id=0 file=\"a.png\"\n"
       "char id=48 x=nan y=0 width=1 height=1\n"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBitmapFont(c.text, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// Found by fuzzing: a later common line lowers the page count below a page that a char
// line was checked against.
TEST(BitmapFontFormat, ChecksGlyphPagesAgainstTheFinalPageCount) {
  // Read from the source tree through a path fixed at build time, so the test needs that folder
  // present when it runs.
  const auto text =
      FileUtils::ReadText(TEVALON_SOURCE_DIR "/tests/engine/render/data/font-pages-lowered.fnt");
  ASSERT_TRUE(text);
  std::string error;
  EXPECT_FALSE(ParseBitmapFont(*text, &error));
  // Compares the exact message, so a refusal for some other reason does not pass. Rewording it in
  // the parser means changing it here too.
  EXPECT_EQ(error, "char 65 on an undeclared page");
}

// Unlike a char line with id 1e30, which refuses the whole font, a kerning line with an impossible
// character is dropped and the font still loads. One pair has a negative first code, the other an
// oversized second. The null error pointer shows that callers may decline the reason.
TEST(BitmapFontFormat, IgnoresKerningOfCharactersThatCannotExist) {
  const auto font = ParseBitmapFont(
      "common lineHeight=9 base=8 pages=1\npage id=0 file=\"a.png\"\n"
      "kerning first=-1 second=48 amount=2\nkerning first=48 second=1e30 amount=2\n",
      nullptr);
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->kerning.empty());
}

}  // namespace
}  // namespace tev
